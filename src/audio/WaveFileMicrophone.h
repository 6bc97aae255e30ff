#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/effects/WaveFile.h"
#include "platform/AudioClip.h"
#include "platform/HeadlessMicrophone.h"
#include "platform/IMicrophone.h"

namespace toytrain::audio {

/// A microphone that "hears" a mono WAV file: a capture started at real time t holds, at each
/// later moment, the file's samples up to that moment, resampled to the capture's rate, and
/// silence once the file has run out. For demos, the tour and tests, in place of a real one.
/// It keeps no capture buffer after `End`: the take belongs to whoever started the capture.
class WaveFileMicrophone : public platform::IMicrophone {
public:
    static constexpr const char* DEVICE_NAME = "WAV File Microphone";
    /// The rates a microphone delivers; a file at another rate is refused.
    static constexpr int LOWEST_FREQUENCY = 4000;
    static constexpr int HIGHEST_FREQUENCY = 192000;

    /// The sound of a single-channel clip at a microphone's rate; throws common::ArgumentError
    /// for a clip with another number of channels or a rate outside `LOWEST_FREQUENCY` to
    /// `HIGHEST_FREQUENCY`.
    explicit WaveFileMicrophone(platform::AudioClipPtr sound);
    /// Reads a 16-bit PCM or 32-bit float WAV file, no more of it than a capture buffer holds
    /// (`AudioRecorder::CAPTURE_BUFFER_SECONDS`); throws common::ArgumentError saying what is
    /// wrong with it (missing, not a regular file, unreadable, not mono, its rate, ...), naming
    /// it as `shownName` (by default its path in single quotes).
    static std::shared_ptr<WaveFileMicrophone> FromFile(const std::filesystem::path& path, std::string shownName = {});
    /// What `FromFile` reads of a file.
    static effects::WaveFile::Bounds FileBounds();

    /// Seconds of sound in the file.
    float LengthSeconds() const { return _sound->LengthSeconds(); }

    std::vector<std::string> Devices() const override { return _capture.Devices(); }
    platform::AudioClipPtr Start(const std::string& device, bool loop, int lengthSeconds, int frequency) override;
    bool IsRecording(const std::string& device) const override { return _capture.IsRecording(device); }
    int GetPosition(const std::string& device) const override { return _capture.GetPosition(device); }
    void End(const std::string& device) override { _capture.End(device); }

private:
    const std::vector<float>& SoundAt(int frequency);

    platform::AudioClipPtr _sound;
    /// The sound resampled, per capture rate asked for.
    std::map<int, std::vector<float>> _resampled;
    /// Captures in real time whatever its source gives: the file's sound at the capture's rate.
    platform::HeadlessMicrophone _capture;
};

}  // namespace toytrain::audio
