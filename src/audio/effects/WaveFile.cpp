/*
 * Converts between RIFF WAVE bytes and float samples. Reading walks the chunks that follow the
 * 12-byte file header, remembers the fields of the format chunk, and returns a clip as soon as it
 * meets a data chunk, so later chunks are not looked at. Writing emits a fixed 44-byte header
 * followed by the samples. Both directions assemble numbers byte by byte, which makes the result
 * independent of the byte order of the host.
 */
#include "audio/effects/WaveFile.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::effects {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;

// Folds from the last byte down, so the first byte ends up lowest: 44 AC gives 0xAC, then 0xAC44 =
// 44100. The result holds at most four bytes, and the callers pass two or four.
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

void AppendLittleEndian(common::Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

void AppendTag(common::Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Reads four bytes without checking the length, so the caller must have made sure that they exist.
bool HasTag(std::span<const std::uint8_t> bytes, const char* tag) { return std::memcmp(bytes.data(), tag, 4) == 0; }

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t bitsPerSample = 0;
};

std::vector<float> DecodeSamples(std::span<const std::uint8_t> data, const Format& format)
{
    std::vector<float> samples;
    if (format.encoding == FormatPcm && format.bitsPerSample == 16) {
        // The integer division drops an incomplete sample at the end: 5 bytes give 2 samples.
        samples.resize(data.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The cast to a signed type restores the sign: bytes 00 80 read as 32768, become
            // -32768 and scale to -1.0. The largest value, 32767, stays just below 1.0.
            const auto value = static_cast<std::int16_t>(ReadLittleEndian(data.subspan(2 * i, 2)));
            samples[i] = static_cast<float>(value) / 32768.0f;
        }
    } else if (format.encoding == FormatFloat && format.bitsPerSample == 32) {
        samples.resize(data.size() / 4);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The bits are taken over as they are, so values outside -1 to 1 are neither clipped
            // nor scaled.
            samples[i] = std::bit_cast<float>(ReadLittleEndian(data.subspan(4 * i, 4)));
        }
    } else {
        throw common::ArgumentError(fmt::format("WAV encoding {0} with {1} bits per sample is not supported.",
                                                format.encoding, format.bitsPerSample));
    }
    return samples;
}

}  // namespace

platform::AudioClipPtr WaveFile::Read(std::span<const std::uint8_t> content, const std::string& name)
{
    // The length test must come first: it stops the evaluation before either tag comparison could
    // read past a short input. The size field in bytes 4 to 7 is not consulted; the length of
    // `content` sets the bounds.
    if (content.size() < 12 || !HasTag(content, "RIFF") || !HasTag(content.subspan(8), "WAVE")) {
        throw common::ArgumentError(fmt::format("'{0}' is not a RIFF WAVE file.", name));
    }
    Format format;
    bool haveFormat = false;
    std::size_t offset = 12;
    while (offset + 8 <= content.size()) {
        const auto chunk = content.subspan(offset);
        const std::uint32_t size = ReadLittleEndian(chunk.subspan(4, 4));
        // The loop condition guarantees at least 8 bytes here, so the subtraction cannot wrap.
        // Passing this test is what makes the `subspan` for the body valid.
        if (size > chunk.size() - 8) {
            throw common::ArgumentError(fmt::format("'{0}' has a chunk of {1} bytes that runs past its end.", name, size));
        }
        const auto body = chunk.subspan(8, size);
        if (HasTag(chunk, "fmt ")) {
            // The last field used ends at byte 16. Longer format chunks are accepted and their
            // extra bytes ignored.
            if (size < 16) throw common::ArgumentError(fmt::format("'{0}' has a format chunk that is too short.", name));
            format.encoding = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(0, 2)));
            format.channels = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(2, 2)));
            format.frequency = ReadLittleEndian(body.subspan(4, 4));
            format.bitsPerSample = static_cast<std::uint16_t>(ReadLittleEndian(body.subspan(14, 2)));
            haveFormat = true;
        } else if (HasTag(chunk, "data")) {
            // Decoding needs the encoding and sample width, so the format chunk has to come first.
            // If several precede the data, the last one wins.
            if (!haveFormat) throw common::ArgumentError(fmt::format("'{0}' has its data before its format.", name));
            if (format.channels == 0) throw common::ArgumentError(fmt::format("'{0}' has no channels.", name));
            auto samples = DecodeSamples(body, format);
            // Keeps whole frames only: 7 samples in 2 channels become 7 / 2 * 2 = 6. The check for
            // zero channels above protects this division.
            samples.resize(samples.size() / format.channels * format.channels);
            return std::make_shared<platform::AudioClip>(name, static_cast<int>(format.frequency), format.channels,
                                                         std::move(samples));
        }
        // Chunks are padded to an even length.
        offset += 8 + static_cast<std::size_t>(size) + size % 2;
    }
    // Also reached when fewer than 8 bytes remain after the last chunk, since they cannot hold
    // another chunk header.
    throw common::ArgumentError(fmt::format("'{0}' has no data chunk.", name));
}

common::Bytes WaveFile::WriteFloatMono(std::span<const float> samples, int frequency)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    common::Bytes out;
    out.reserve(44 + dataBytes);
    AppendTag(out, "RIFF");
    // The RIFF size counts everything after its own field: the WAVE tag, the format chunk and the
    // data chunk. For 100 samples that is 4 + 24 + 408 = 436, in a file of 444 bytes.
    AppendLittleEndian(out, 4 + (8 + 16) + (8 + dataBytes), 4);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendLittleEndian(out, 16, 4);
    AppendLittleEndian(out, FormatFloat, 2);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second: one mono frame takes 4 bytes, so 44100 Hz gives 176400. The next two
    // fields, 4 bytes per frame and 32 bits per sample, must agree with it.
    AppendLittleEndian(out, static_cast<std::uint32_t>(frequency) * 4, 4);
    AppendLittleEndian(out, 4, 2);
    AppendLittleEndian(out, 32, 2);
    AppendTag(out, "data");
    AppendLittleEndian(out, dataBytes, 4);
    for (float sample : samples) AppendLittleEndian(out, std::bit_cast<std::uint32_t>(sample), 4);
    return out;
}

}  // namespace toytrain::effects
