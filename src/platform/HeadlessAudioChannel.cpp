/*
 * Derives playback from game time: Play and PlayDelayed store a start time, and IsPlaying compares
 * the time since then with the clip's length.
 */
#include "platform/HeadlessAudioChannel.h"

#include <algorithm>

#include "engine/Time.h"

namespace toytrain::platform {

using engine::Time;

void HeadlessAudioChannel::Play()
{
    _playing = true;
    _startTime = Time::timeAsDouble();
    if (_clip) _played.push_back(_clip->Name());
}

void HeadlessAudioChannel::PlayDelayed(float delaySeconds)
{
    Play();
    _startTime += delaySeconds;
}

bool HeadlessAudioChannel::IsPlaying() const
{
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // Higher pitch shortens playback; the floor prevents division by zero.
    const double length = _clip->LengthSeconds() / std::max(_pitch, 1e-3f);
    return Time::timeAsDouble() - _startTime < length;
}

}  // namespace toytrain::platform
