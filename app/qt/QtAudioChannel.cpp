/*
 * Plays a clip through a Qt audio sink that pulls samples from a ClipStream. Play and PlayDelayed
 * stop earlier playback and note a start time; StartSink then builds the stream and sink, at once
 * or after the wait. IsPlaying reckons from the clock and not from the sink, so it also answers
 * when no sink could be started.
 */
#include "app/qt/QtAudioChannel.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/Time.h"
#include "engine/WaitThen.h"

namespace toytrain::app {

using common::Log;
using engine::Time;

QtAudioChannel::QtAudioChannel(std::string name, std::optional<QAudioDevice> device)
    : _name(std::move(name)), _device(std::move(device))
{
}

QtAudioChannel::~QtAudioChannel()
{
    _self.End();
    _delayedStart.Stop();
}

void QtAudioChannel::SetVolume(float volume)
{
    _volume = volume;
    ApplyVolume();
}

void QtAudioChannel::SetMute(bool mute)
{
    _mute = mute;
    ApplyVolume();
}

void QtAudioChannel::ApplyVolume()
{
    // Muting leaves the stored volume alone, so unmuting restores it. Without a sink nothing
    // happens here; StartSink applies the values later.
    if (_sink) _sink->setVolume(_mute ? 0.0 : std::clamp(static_cast<double>(_volume), 0.0, 1.0));
}

void QtAudioChannel::Play()
{
    Stop();
    if (!_clip) return;
    _playing = true;
    _startTime = Time::realtimeAsDouble();
    StartSink();
}

void QtAudioChannel::PlayDelayed(float delaySeconds)
{
    if (delaySeconds <= 0) {
        Play();
        return;
    }
    Stop();
    if (!_clip) return;
    auto* manager = engine::AsyncManager::Instance();
    if (!manager) return;
    _playing = true;
    // The start lies in the future, so IsPlaying is already true during the wait: a 3-second clip
    // delayed by 2 seconds counts as playing for 5.
    _startTime = Time::realtimeAsDouble() + delaySeconds;
    _delayedStart = manager->StartTask(engine::WaitThen(engine::WaitForSeconds(delaySeconds), [self = _self.Get()] {
        if (auto* channel = self.Lock()) channel->StartSink();
    }));
}

void QtAudioChannel::Stop()
{
    _playing = false;
    _delayedStart.Stop();
    // The sink reads from the stream through a raw pointer, so it is stopped and destroyed first.
    if (_sink) _sink->stop();
    _sink.reset();
    _stream.reset();
}

bool QtAudioChannel::IsPlaying() const
{
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // At pitch 1.5 a 3-second clip lasts 2 seconds. The floor prevents division by zero.
    const double length = _clip->LengthSeconds() / std::max(_pitch, 1e-3f);
    return Time::realtimeAsDouble() - _startTime < length;
}

// The pitch plays the clip at a changed rate, as a tape would.
void QtAudioChannel::StartSink()
{
    if (!_device || _clip->SampleCount() == 0) return;
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelCount(_clip->Channels());
    // A 44100 Hz clip at pitch 1.5 is announced as 66150 Hz, with its samples unchanged.
    format.setSampleRate(static_cast<int>(std::lround(_clip->Frequency() * std::max(_pitch, 1e-3f))));
    if (!_device->isFormatSupported(format)) {
        Log::Error("The sound device cannot play {0} at {1} Hz with {2} channels.", _clip->Name(),
                   format.sampleRate(), format.channelCount());
        return;
    }
    _stream = std::make_unique<ClipStream>(_clip, _loop);
    _sink = std::make_unique<QAudioSink>(*_device, format);
    ApplyVolume();
    _sink->start(_stream.get());
}

}  // namespace toytrain::app
