/*
 * Runs a take from StartRecording to StopRecording and converts it afterwards. Starting stores the
 * capture buffer and start time and registers a per-frame callback that reports progress; stopping
 * stores how many samples were captured. GetRecordedDataFromClip needs that count to cut the
 * buffer to length, and its result goes to GetBytesFromRecordedData.
 */
#include "audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/Time.h"
#include "platform/Services.h"

namespace toytrain::audio {

using engine::AsyncManager;
using engine::Time;
using platform::Services;

AudioRecorder::~AudioRecorder() { UnregisterProgress(); }

std::string AudioRecorder::MicrophoneName()
{
    const auto devices = Services::Microphone().Devices();
    return devices.empty() ? std::string() : devices.front();
}

void AudioRecorder::StartRecording()
{
    // A start during a running capture is ignored, so the current take keeps its buffer and start
    // time.
    if (IsRecording()) return;
    if (Services::Microphone().Devices().empty()) {
        common::Log::Error("No microphone found, the recording was not started.");
        return;
    }
    RecordStartTime = Time::realtimeSinceStartup();
    Clip = Services::Microphone().Start(MicrophoneName(), false, CAPTURE_BUFFER_SECONDS, FREQUENCY);
    // A take that filled its buffer ended without `StopRecording` taking the callback off.
    UnregisterProgress();
    // Without a manager the capture still runs; only the progress reports are missing.
    if (auto* manager = AsyncManager::Instance()) {
        manager->CallOnUpdate(this, &AudioRecorder::BroadcastProgress);
        _progressRegistered = true;
    }
}

void AudioRecorder::StopRecording()
{
    if (!IsRecording()) return;
    auto& microphone = Services::Microphone();
    const std::string device = MicrophoneName();
    // Read while the capture is still running, before End.
    MicrophoneSamplePosition = microphone.GetPosition(device);
    microphone.End(device);
    UnregisterProgress();
}

void AudioRecorder::UnregisterProgress()
{
    if (!_progressRegistered) return;
    // Cleared even when the manager is already gone, so repeated calls, including the
    // destructor's, do nothing more.
    _progressRegistered = false;
    if (auto* manager = AsyncManager::Instance()) manager->StopCallingOnUpdate(this, &AudioRecorder::BroadcastProgress);
}

void AudioRecorder::BroadcastProgress()
{
    if (MicrophoneProgress.Empty()) return;
    // Progress is elapsed time over the longest user take: 4 seconds of 8 give 0.5, and anything
    // past 8 seconds stays at 1.
    MicrophoneProgress.Invoke(
        std::min((Time::realtimeSinceStartup() - RecordStartTime) / MAX_USER_RECORDING_SECONDS, 1.0f));
}

bool AudioRecorder::IsRecording()
{
    const auto devices = Services::Microphone().Devices();
    return !devices.empty() && Services::Microphone().IsRecording(devices.front());
}

bool AudioRecorder::RecordingIsLongEnough() const
{
    // Measures up to the moment of this call, not to the end of capture, so the answer can turn
    // true after a short take has stopped.
    return Time::realtimeSinceStartup() - RecordStartTime >= MIN_USER_RECORDING_SECONDS;
}

std::vector<float> AudioRecorder::GetRecordedDataFromClip() const
{
    if (!Clip) throw common::InvalidOperationError("Cannot get recorded bytes, because Clip is null!");
    std::vector<float> full(static_cast<std::size_t>(Clip->SampleCount() * Clip->Channels()));
    Clip->GetData(full, 0);
    // A negative position counts as 0 and one past the buffer as its full size, so the copy stays
    // within the data.
    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(MicrophoneSamplePosition, 0)), 0,
                                               full.size());
    return {full.begin(), full.begin() + static_cast<std::ptrdiff_t>(count)};
}

common::Bytes AudioRecorder::GetBytesFromRecordedData(const std::vector<float>& recordedData)
{
    common::Bytes bytes(2 * recordedData.size());
    for (std::size_t i = 0; i < recordedData.size(); ++i) {
        const float product = recordedData[i] * 32767.0f;
        // Out-of-range products cannot occur for samples in -1..1; clamping only keeps the
        // float-to-int conversion defined for anything else.
        const std::int32_t value = std::isfinite(product)
                                       ? static_cast<std::int32_t>(std::clamp(product, -2147483520.0f, 2147483520.0f))
                                       : 0;
        // Low byte first: a sample of 0.5 gives 16383.5, truncated to 16383 (0x3FFF) and stored as
        // FF 3F.
        bytes[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    return bytes;
}

}  // namespace toytrain::audio
