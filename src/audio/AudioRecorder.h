#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/Event.h"
#include "platform/AudioClip.h"

namespace toytrain::audio {

/// Captures one take from the first microphone at 12 kHz into a non-looping buffer, reports
/// progress once per frame, and turns the take into 16-bit PCM bytes for the codec.
class AudioRecorder {
public:
    static constexpr int FREQUENCY = 12000;
    static constexpr float MICROPHONE_CLOSE_DELAY_SECONDS = 0.5f;
    static constexpr float MAX_USER_RECORDING_SECONDS = 8.0f;
    static constexpr float MIN_USER_RECORDING_SECONDS = 1.0f;
    static constexpr float MAX_TOTAL_RECORDING_SECONDS = 8.5f;
    /// Longer than any take, so a take never wraps around inside the buffer.
    static constexpr int CAPTURE_BUFFER_SECONDS = 9;

    AudioRecorder() = default;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;
    /// Unregisters the progress callback, which would otherwise outlive the recorder.
    ~AudioRecorder();

    /// Recording progress, 0 to 1, raised once per frame while capturing.
    common::Event<float> MicrophoneProgress;
    /// The capture buffer of the last start; null before the first start.
    platform::AudioClipPtr Clip;
    /// Samples captured, read from the platform when capture was stopped.
    std::int32_t MicrophoneSamplePosition = 0;
    /// Real time at which capture started.
    float RecordStartTime = 0;

    void StartRecording();
    void StopRecording();
    void BroadcastProgress();

    static bool IsRecording();
    bool RecordingIsLongEnough() const;

    /// The first `MicrophoneSamplePosition` samples of the capture buffer.
    std::vector<float> GetRecordedDataFromClip() const;
    /// Signed 16-bit little-endian PCM: each sample times 32767, truncated toward zero, with
    /// non-finite products written as 0.
    static common::Bytes GetBytesFromRecordedData(const std::vector<float>& recordedData);

    /// The capture device: the first one the platform lists.
    static std::string MicrophoneName();

private:
    void UnregisterProgress();

    /// At most one progress entry per recorder, so one removal frees it.
    bool _progressRegistered = false;
};

}  // namespace toytrain::audio
