#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/AudioClip.h"
#include "platform/IAudioOutput.h"

namespace toytrain::audio {

/// The app's own sounds: one music channel and a small pool of channels for short sounds, with
/// every clip of the app looked up by name. Static facade; the component it creates lives in
/// the persistent scene and marks the player as initialised.
class AudioPlayer : public engine::Component {
public:
    /// Creates the channels and loads every clip under `path`; false when already initialised.
    static bool Initialize(const std::string& path, int audiosources);
    static bool IsInitialized() { return Instance() != nullptr; }
    static AudioPlayer* Instance();

    /// The clip, or null (with a warning) when no clip has that name.
    static platform::AudioClipPtr GetAudioClipByName(const std::string& name);

    /// Plays a short sound on a free pool channel; null when the clip is unknown.
    static platform::IAudioChannel* PlaySound(const std::string& clipName, bool loop = false, float delay = 0.0f,
                                              float volume = 1.0f, float pitch = 1.0f);
    /// Plays a clip on the music channel; null when the clip is unknown.
    static platform::IAudioChannel* PlayMusic(const std::string& clipName, bool loop);
    static void StopMusic();

    /// Music volume as written; the music channel plays it at once, clamped to 0 to 1.
    static float VolumeMusic();
    static void SetVolumeMusic(float volume);
    /// Factor on the volume of every short sound started afterwards.
    static float VolumeSounds();
    static void SetVolumeSounds(float volume);
    static bool MuteSounds();
    static void SetMuteSounds(bool mute);
    static bool MuteMusic();
    static void SetMuteMusic(bool mute);

    static platform::IAudioChannel* MusicChannel();
    static int AudioSourceCount();
    static platform::IAudioChannel* AudioSourceAt(int index);

    /// The channels go with the player object: the player reads as not initialised again.
    void OnDestroy() override;

private:
    static bool InitializeAudioSources(int count);
    static void LoadAllSoundAssets(const std::string& path);
    static platform::IAudioChannel* GetAvailableAudioSource();
};

}  // namespace toytrain::audio
