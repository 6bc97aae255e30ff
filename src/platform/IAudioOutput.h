#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace toytrain::platform {

/// One playback channel.
///
/// Threads: no callbacks; the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). A backend whose playback state changes on its own thread (a clip
/// ending) must answer `IsPlaying` from state it guards itself.
class IAudioChannel {
public:
    virtual ~IAudioChannel() = default;

    virtual const std::string& Name() const = 0;
    virtual void SetClip(AudioClipPtr clip) = 0;
    virtual AudioClipPtr Clip() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;
    virtual void Play() = 0;
    /// Starts after `delaySeconds` of game time.
    virtual void PlayDelayed(float delaySeconds) = 0;
    virtual void Stop() = 0;
    /// True from play until the clip has ended (a looping clip plays until stopped).
    virtual bool IsPlaying() const = 0;
};

/// The app's sound output: channels and the clips shipped with the app.
///
/// Threads: no callbacks; the app calls it on the main thread only.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    virtual std::unique_ptr<IAudioChannel> CreateChannel(const std::string& name) = 0;
    /// Every clip of the app's resources under `path` ("" for all).
    virtual std::vector<AudioClipPtr> LoadClips(const std::string& path) = 0;
};

}  // namespace toytrain::platform
