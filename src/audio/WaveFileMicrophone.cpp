/*
 * Plays a loaded mono sound as if it were being recorded. FromFile checks the path, reads the clip
 * and hands it to the constructor, which validates it again for callers that bring their own.
 * Start fetches the sound at the requested rate from a cache filled by SoundAt, then gives the
 * capture a source that looks samples up by index.
 */
#include "audio/WaveFileMicrophone.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "audio/AudioRecorder.h"
#include "audio/Resampler.h"
#include "audio/effects/WaveFile.h"
#include "common/Errors.h"

namespace toytrain::audio {

WaveFileMicrophone::WaveFileMicrophone(platform::AudioClipPtr sound) : _sound(std::move(sound))
{
    _capture.devices = {DEVICE_NAME};
    if (!_sound) throw common::ArgumentError("A microphone needs a sound to play.");
    if (_sound->Channels() != 1) {
        throw common::ArgumentError(fmt::format("'{0}' has {1} channels; the microphone plays mono sound only.",
                                                _sound->Name(), _sound->Channels()));
    }
    if (_sound->Frequency() < LOWEST_FREQUENCY || _sound->Frequency() > HIGHEST_FREQUENCY) {
        throw common::ArgumentError(fmt::format("'{0}' has a sample rate of {1} Hz; a microphone gives {2} to {3} Hz.",
                                                _sound->Name(), _sound->Frequency(), LOWEST_FREQUENCY,
                                                HIGHEST_FREQUENCY));
    }
}

effects::WaveFile::Bounds WaveFileMicrophone::FileBounds()
{
    return {LOWEST_FREQUENCY, HIGHEST_FREQUENCY, AudioRecorder::CAPTURE_BUFFER_SECONDS};
}

std::shared_ptr<WaveFileMicrophone> WaveFileMicrophone::FromFile(const std::filesystem::path& path, std::string shownName)
{
    if (shownName.empty()) shownName = fmt::format("'{0}'", path.string());
    // A pipe or a device would be read for ever, or block the opening itself.
    std::error_code error;
    // The overload with an error code doesn't throw; a status that can't be determined counts as
    // not existing and ends in the same message as a missing file.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw common::ArgumentError(fmt::format("Cannot read the WAV file {0}.", shownName));
    if (!std::filesystem::is_regular_file(status))
        throw common::ArgumentError(fmt::format("{0} is not a regular file.", shownName));
    std::ifstream file(path, std::ios::binary);
    if (!file) throw common::ArgumentError(fmt::format("Cannot read the WAV file {0}.", shownName));
    auto sound = effects::WaveFile::Read(file, path.filename().string(), shownName, FileBounds());
    // The constructor makes this check too, but its message would carry the clip's name instead of
    // `shownName`.
    if (sound->Channels() != 1) {
        throw common::ArgumentError(
            fmt::format("{0} has {1} channels; the microphone plays mono sound only.", shownName, sound->Channels()));
    }
    return std::make_shared<WaveFileMicrophone>(std::move(sound));
}

const std::vector<float>& WaveFileMicrophone::SoundAt(int frequency)
{
    auto found = _resampled.find(frequency);
    if (found == _resampled.end()) {
        // The whole sound is converted on the first request for a rate. A rate that isn't positive
        // throws inside Resample, before anything enters the map.
        found = _resampled.emplace(frequency, Resampler::Resample(_sound->Samples(), _sound->Frequency(), frequency)).first;
    }
    return found->second;
}

platform::AudioClipPtr WaveFileMicrophone::Start(const std::string& device, bool loop, int lengthSeconds,
                                                 int frequency)
{
    // The map's elements stay where they are while it grows.
    const std::vector<float>& sound = SoundAt(frequency);
    // The lambda holds a reference into `_resampled`, so entries must not be erased or replaced
    // while a capture may still read them. A negative index turns into a huge unsigned one and
    // gives silence, like an index past the end.
    _capture.source = [&sound](int index) {
        return static_cast<std::size_t>(index) < sound.size() ? sound[static_cast<std::size_t>(index)] : 0.0f;
    };
    return _capture.Start(device, loop, lengthSeconds, frequency);
}

}  // namespace toytrain::audio
