#pragma once

#include <memory>

#include <QAudioDevice>
#include <QAudioSink>

#include "app/qt/ClipStream.h"
#include "common/WeakSelf.h"
#include "engine/TaskRunner.h"
#include "platform/IAudioOutput.h"

namespace toytrain::app {

/// One playback channel on a Qt audio sink. Whether it plays is counted in real time from the
/// start, so a machine without a sound device answers `IsPlaying` as one with a device would.
class QtAudioChannel : public platform::IAudioChannel {
public:
    /// `device` is null when there is no output device: then nothing is heard.
    QtAudioChannel(std::string name, std::optional<QAudioDevice> device);
    ~QtAudioChannel() override;

    const std::string& Name() const override { return _name; }
    void SetClip(platform::AudioClipPtr clip) override { _clip = std::move(clip); }
    platform::AudioClipPtr Clip() const override { return _clip; }
    void SetVolume(float volume) override;
    float Volume() const override { return _volume; }
    void SetPitch(float pitch) override { _pitch = pitch; }
    float Pitch() const override { return _pitch; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool Loop() const override { return _loop; }
    void SetMute(bool mute) override;
    bool Mute() const override { return _mute; }
    void Play() override;
    void PlayDelayed(float delaySeconds) override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    void StartSink();
    void ApplyVolume();

    std::string _name;
    std::optional<QAudioDevice> _device;
    platform::AudioClipPtr _clip;
    float _volume = 1, _pitch = 1;
    bool _loop = false, _mute = false, _playing = false;
    double _startTime = 0;
    engine::TaskHandle _delayedStart;
    std::unique_ptr<ClipStream> _stream;
    std::unique_ptr<QAudioSink> _sink;
    common::WeakSelf<QtAudioChannel> _self{this};
};

}  // namespace toytrain::app
