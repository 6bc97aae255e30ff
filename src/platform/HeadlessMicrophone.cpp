/*
 * Simulates a capture by working out from real time how many samples are due and copying them from
 * the source on demand. Start creates the clip, and GetPosition and End bring it up to date.
 * Holding a clip is what marks a capture as begun, so End releases it.
 */
#include "platform/HeadlessMicrophone.h"

#include <algorithm>

#include "engine/Time.h"

namespace toytrain::platform {

using engine::Time;

AudioClipPtr HeadlessMicrophone::Start(const std::string& /*device*/, bool loop, int lengthSeconds, int frequency)
{
    _clip = std::make_shared<AudioClip>(
        "Microphone", frequency, 1, std::vector<float>(static_cast<std::size_t>(std::max(lengthSeconds, 0) * frequency)));
    _loop = loop;
    _startTime = Time::realtimeAsDouble();
    _filled = 0;
    return _clip;
}

int HeadlessMicrophone::CapturedSamples() const
{
    const auto heard = static_cast<int>((Time::realtimeAsDouble() - _startTime) * _clip->Frequency() + 1e-6);
    // Three seconds into a 24000 sample take at 12000 Hz this gives 24000, not 36000, so Fill
    // can't wrap over the beginning.
    return _loop ? heard : std::min(heard, _clip->SampleCount());
}

void HeadlessMicrophone::Fill(int upTo) const
{
    const int size = _clip->SampleCount();
    // With an empty clip the modulo below would divide by zero.
    if (size == 0) return;
    for (; _filled < upTo; ++_filled) {
        const float sample[1] = {source(_filled)};
        _clip->SetData(sample, _filled % size);
    }
}

bool HeadlessMicrophone::IsRecording(const std::string& /*device*/) const
{
    return _clip && (_loop || CapturedSamples() < _clip->SampleCount());
}

int HeadlessMicrophone::GetPosition(const std::string& device) const
{
    if (!IsRecording(device)) return 0;
    const int captured = CapturedSamples();
    Fill(captured);
    const int size = _clip->SampleCount();
    return size > 0 ? captured % size : 0;
}

void HeadlessMicrophone::End(const std::string& /*device*/)
{
    if (!_clip) return;
    Fill(CapturedSamples());
    _clip.reset();
}

}  // namespace toytrain::platform
