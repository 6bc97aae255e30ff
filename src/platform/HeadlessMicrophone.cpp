#include "platform/HeadlessMicrophone.h"

#include <algorithm>

#include "engine/Time.h"

namespace toytrain::platform {

using engine::Time;

AudioClipPtr HeadlessMicrophone::Start(const std::string& /*device*/, bool loop, int lengthSeconds, int frequency)
{
    _clip = std::make_shared<AudioClip>("Microphone", frequency, 1,
                                        std::vector<float>(static_cast<std::size_t>(lengthSeconds * frequency), 0.0f));
    _recording = true;
    _loop = loop;
    _startTime = Time::realtimeAsDouble();
    _filled = 0;
    return _clip;
}

int HeadlessMicrophone::CapturedSamples() const
{
    if (!_clip) return 0;
    const double elapsed = Time::realtimeAsDouble() - _startTime;
    return static_cast<int>(elapsed * _clip->Frequency() + 1e-6);
}

void HeadlessMicrophone::Fill(int upTo) const
{
    const int size = _clip->SampleCount();
    for (; _filled < upTo; ++_filled) {
        const float sample = source ? source(_filled) : 0.0f;
        const float value[1] = {sample};
        _clip->SetData(value, size > 0 ? _filled % size : 0);
    }
}

bool HeadlessMicrophone::IsRecording(const std::string& /*device*/) const
{
    if (!_recording || !_clip) return false;
    return _loop || CapturedSamples() < _clip->SampleCount();
}

int HeadlessMicrophone::GetPosition(const std::string& device) const
{
    if (!_clip || !IsRecording(device)) return 0;
    const int captured = CapturedSamples();
    Fill(captured);
    const int size = _clip->SampleCount();
    return size > 0 ? captured % size : 0;
}

void HeadlessMicrophone::End(const std::string& /*device*/)
{
    if (_clip && _recording) {
        const int captured = CapturedSamples();
        Fill(_loop ? captured : std::min(captured, _clip->SampleCount()));
    }
    _recording = false;
}

}  // namespace toytrain::platform
