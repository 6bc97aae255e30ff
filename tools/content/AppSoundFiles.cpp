/*
 * Turns the synthesised interface sounds into WAV files on disk. A table pairs each clip name with
 * the function that makes its samples; writing walks that table, runs each function, packs the
 * samples behind a 44 byte header and stores the result under the clip's path. The bytes are put
 * together by hand in little-endian order, so they don't depend on the byte order of the machine.
 */
#include "tools/content/AppSoundFiles.h"

#include <algorithm>

#include "tools/content/AppSoundSynthesizer.h"
#include "tools/content/AssetFile.h"

namespace toytrain::content {

const std::vector<AppSoundFiles::Clip>& AppSoundFiles::Clips()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. The entries hold function pointers, so listing the clips synthesises nothing.
    static const std::vector<Clip> clips{
        {"sound_tap", &AppSoundSynthesizer::Tap},
        {"sound_error", &AppSoundSynthesizer::Error},
        {"sound_train_connected", &AppSoundSynthesizer::TrainConnected},
        {"sound_zoom_to_expert", &AppSoundSynthesizer::ZoomToExpert},
        {"sound_zoom_to_skins", &AppSoundSynthesizer::ZoomToSkins},
        {"sound_remote_control_show", &AppSoundSynthesizer::RemoteControlShow},
        {"sound_remote_control_hide", &AppSoundSynthesizer::RemoteControlHide},
        {"sound_tutorial_next", &AppSoundSynthesizer::TutorialNext},
        {"music_main_menu", &AppSoundSynthesizer::MenuMusic},
    };
    return clips;
}

std::filesystem::path AppSoundFiles::AssetPath(const Clip& clip) { return std::filesystem::path(FOLDER) / (clip.name + ".wav"); }

// The header must carry the same rate the samples were made at, or the clip would play at the
// wrong pitch and speed.
common::Bytes AppSoundFiles::WaveFile(const Clip& clip) { return WriteInt16Mono(clip.synthesize(), AppSoundSynthesizer::SampleRate); }

namespace {
// Writes the lowest byte first: 0x1234 in two bytes becomes 34 12. The value has 32 bits, so
// byteCount must not exceed 4.
void PutLittleEndian(common::Bytes& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array type accepts only four-character literals, with the fifth place taken by the
// terminator, which is not written.
void PutTag(common::Bytes& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

common::Bytes AppSoundFiles::WriteInt16Mono(const std::vector<float>& samples, int frequency)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    common::Bytes out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for the WAVE tag, 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    PutLittleEndian(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from one
    // 16-bit channel and must change together.
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataSize, 4);
    for (float sample : samples) {
        const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
        // The cast cuts off the fraction, so half a unit is added away from zero first: 0.5 scales
        // to 16383.5 and becomes 16384, and -0.5 becomes -16384. Clamping beforehand keeps the
        // result within 16 bits.
        const auto rounded = static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        // Going through the unsigned type keeps the bit pattern of negative values, so -1 is
        // written as FF FF.
        PutLittleEndian(out, static_cast<std::uint16_t>(rounded), 2);
    }
    return out;
}

std::vector<std::filesystem::path> AppSoundFiles::WriteAll(const std::filesystem::path& assetFolder)
{
    std::vector<std::filesystem::path> written;
    for (const auto& clip : Clips()) {
        written.push_back(assetFolder / AssetPath(clip));
        AssetFile::Write(written.back(), WaveFile(clip));
    }
    return written;
}

}  // namespace toytrain::content
