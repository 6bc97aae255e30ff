/*
 * Holds the settings and start time of one playback channel without producing sound. The clip has
 * to be set before Play for its name to be recorded. Clip, pitch and loop decide what IsPlaying
 * answers, while volume and mute are just stored and read back.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/IAudioOutput.h"

namespace toytrain::platform {

/// A playback channel that plays in game time and records what it played.
class HeadlessAudioChannel : public IAudioChannel {
public:
    explicit HeadlessAudioChannel(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const override { return _name; }
    // Swapping the clip during playback keeps the start time, so IsPlaying then measures against
    // the new clip's length.
    void SetClip(AudioClipPtr clip) override { _clip = std::move(clip); }
    AudioClipPtr Clip() const override { return _clip; }
    void SetVolume(float volume) override { _volume = volume; }
    float Volume() const override { return _volume; }
    void SetPitch(float pitch) override { _pitch = pitch; }
    float Pitch() const override { return _pitch; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool Loop() const override { return _loop; }
    void SetMute(bool mute) override { _mute = mute; }
    bool Mute() const override { return _mute; }
    void Play() override;
    void PlayDelayed(float delaySeconds) override;
    void Stop() override { _playing = false; }
    bool IsPlaying() const override;

    /// Names of the clips started on this channel, in order.
    const std::vector<std::string>& PlayedClips() const { return _played; }

private:
    std::string _name;
    AudioClipPtr _clip;
    float _volume = 1, _pitch = 1;
    // _playing stays true when a clip runs out; IsPlaying finds the end from the elapsed time.
    bool _loop = false, _mute = false, _playing = false;
    double _startTime = 0;
    std::vector<std::string> _played;
};

}  // namespace toytrain::platform
