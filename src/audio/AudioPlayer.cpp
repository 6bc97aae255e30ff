/*
 * Keeps one music channel, a fixed pool of sound channels and a name-to-clip map in a single
 * shared state that the static methods read and write. Initialize must come first: it adds the
 * component to the persistent scene, creates the channels and then fills the map. A play call
 * looks its clip up by name, sets up a channel and hands back a pointer that the player still
 * owns. Destroying the component frees channels and clips, so such pointers must not be used
 * afterwards.
 */
#include "audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "platform/Services.h"

namespace toytrain::audio {

using common::Log;
using platform::AudioClipPtr;
using platform::IAudioChannel;

namespace {
/// A channel plays at 0 to 1; a fade that overshoots, or any other value outside, is heard at
/// the nearest end, and a non-number as silence.
float Audible(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Volumes and mutes are kept apart from the channels, so they can be set before Initialize and
// survive OnDestroy. The instance pointer doubles as the initialised flag.
struct PlayerState {
    std::unique_ptr<IAudioChannel> audioSourceMusic;
    std::vector<std::unique_ptr<IAudioChannel>> audioSources;
    std::map<std::string, AudioClipPtr> audioClipsByName;
    AudioPlayer* instance = nullptr;
    float volumeSounds = 1.0f;
    float volumeMusic = 1.0f;
    bool muteSounds = false;
    bool muteMusic = false;
};

PlayerState& State()
{
    return engine::ResettableStatic<PlayerState>();
}
}  // namespace

AudioPlayer* AudioPlayer::Instance() { return State().instance; }

bool AudioPlayer::Initialize(const std::string& path, int audiosources)
{
    // A refused second call returns here, so the clips are not loaded again over the existing map.
    if (!InitializeAudioSources(audiosources)) return false;
    LoadAllSoundAssets(path);
    return true;
}

bool AudioPlayer::InitializeAudioSources(int count)
{
    auto& state = State();
    if (state.instance) {
        Log::Warning("AudioPlayer Initialize: already initialized, the second call is ignored.");
        return false;
    }
    // Checked before anything is created, so a bad count leaves the player uninitialised. Zero is
    // accepted: music still works, while PlaySound finds no channel and returns null.
    if (count < 0) throw common::ArgumentOutOfRangeError("audiosources", "The number of audio sources cannot be negative.");
    auto& output = platform::Services::AudioOutput();
    auto* player = engine::SceneManager::PersistentScene().Add<AudioPlayer>();
    player->SetName("AudioPlayer");
    state.instance = player;
    state.audioSourceMusic = output.CreateChannel("AudioSource_Music");
    for (int i = 0; i < count; ++i) {
        auto channel = output.CreateChannel("AudioSource_" + std::to_string(i));
        // A mute chosen before initialisation reaches the new channels here; PlaySound never sets
        // it.
        channel->SetMute(state.muteSounds);
        state.audioSources.push_back(std::move(channel));
    }
    return true;
}

void AudioPlayer::LoadAllSoundAssets(const std::string& path)
{
    auto& clips = State().audioClipsByName;
    const auto loaded = platform::Services::AudioOutput().LoadClips(path);
    if (loaded.empty()) Log::Warning("AudioPlayer LoadAllSoundAssets: Couldn't load any audio clips from path={0}", path);
    for (const auto& clip : loaded) {
        if (!clip) continue;
        // A second clip of the same name must not cost the clips after it.
        if (!clips.emplace(clip->Name(), clip).second) {
            Log::Error("AudioPlayer LoadAllSoundAssets: a second audio clip is named {0}; the first one is kept.",
                       clip->Name());
        }
    }
}

AudioClipPtr AudioPlayer::GetAudioClipByName(const std::string& name)
{
    const auto& clips = State().audioClipsByName;
    auto found = clips.find(name);
    if (found == clips.end()) {
        Log::Warning("AudioPlayer GetAudioClipByName(): No Audio Clip found with name={0}", name);
        return nullptr;
    }
    return found->second;
}

// Takes the first idle channel in pool order. When all are busy it gives up the one whose clip is
// shortest in total length, not the one with least time left: among clips of 3, 1 and 2 seconds
// the second channel is cut off.
IAudioChannel* AudioPlayer::GetAvailableAudioSource()
{
    const auto& sources = State().audioSources;
    for (const auto& source : sources) {
        // Any channel without a clip is returned here, so the length comparison below only meets
        // channels that have one.
        if (!source->Clip() || !source->IsPlaying()) return source.get();
    }
    if (sources.empty()) return nullptr;
    Log::Warning("AudioPlayer: All AudioSources are playing, using AudioSource with shortest clip!");
    // min_element keeps the earliest of equally short clips.
    auto shortest = std::min_element(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        return a->Clip()->LengthSeconds() < b->Clip()->LengthSeconds();
    });
    return shortest->get();
}

IAudioChannel* AudioPlayer::PlaySound(const std::string& clipName, bool loop, float delay, float volume, float pitch)
{
    // The lookup comes before the channel choice, so an unknown name never interrupts a sound that
    // is playing.
    auto clip = GetAudioClipByName(clipName);
    if (!clip) return nullptr;
    IAudioChannel* channel = GetAvailableAudioSource();
    if (!channel) return nullptr;
    channel->SetClip(clip);
    // The product is fixed at the start: a general volume of 0.5 and a sound volume of 0.8 give
    // 0.4, and later changes to the general volume leave this sound alone.
    channel->SetVolume(State().volumeSounds * volume);
    channel->SetLoop(loop);
    channel->SetPitch(pitch);
    if (delay <= 0.0f) {
        channel->Play();
    } else {
        channel->PlayDelayed(delay);
    }
    return channel;
}

// There is a single music channel, so a new track replaces the current one. An unknown name
// returns before the channel is touched, and the current track plays on.
IAudioChannel* AudioPlayer::PlayMusic(const std::string& clipName, bool loop)
{
    auto clip = GetAudioClipByName(clipName);
    auto& state = State();
    if (!clip || !state.audioSourceMusic) return nullptr;
    IAudioChannel& music = *state.audioSourceMusic;
    music.SetClip(clip);
    music.SetLoop(loop);
    music.SetVolume(Audible(state.volumeMusic));
    // Initialize does not pass the mute on to the music channel, so a mute set before the channel
    // existed takes effect here.
    music.SetMute(state.muteMusic);
    music.Play();
    return &music;
}

void AudioPlayer::StopMusic()
{
    if (auto& music = State().audioSourceMusic) music->Stop();
}

float AudioPlayer::VolumeMusic() { return State().volumeMusic; }

void AudioPlayer::SetVolumeMusic(float volume)
{
    auto& state = State();
    // The raw value is stored and only the channel gets the clamped one: after writing 1.5,
    // VolumeMusic returns 1.5 while the channel plays at 1.
    state.volumeMusic = volume;
    if (state.audioSourceMusic) state.audioSourceMusic->SetVolume(Audible(volume));
}

float AudioPlayer::VolumeSounds() { return State().volumeSounds; }

void AudioPlayer::SetVolumeSounds(float volume) { State().volumeSounds = std::clamp(volume, 0.0f, 1.0f); }

bool AudioPlayer::MuteSounds() { return State().muteSounds; }

void AudioPlayer::SetMuteSounds(bool mute)
{
    auto& state = State();
    state.muteSounds = mute;
    // Reaches sounds already playing as well as later ones, since pool channels keep their mute
    // between sounds.
    for (auto& source : state.audioSources) source->SetMute(mute);
}

bool AudioPlayer::MuteMusic() { return State().muteMusic; }

void AudioPlayer::SetMuteMusic(bool mute)
{
    auto& state = State();
    state.muteMusic = mute;
    if (state.audioSourceMusic) state.audioSourceMusic->SetMute(mute);
}

void AudioPlayer::OnDestroy()
{
    auto& state = State();
    // Only the registered player may tear down the shared state; another instance being destroyed
    // must leave the channels alone.
    if (state.instance != this) return;
    state.instance = nullptr;
    state.audioSourceMusic.reset();
    state.audioSources.clear();
    state.audioClipsByName.clear();
}

IAudioChannel* AudioPlayer::MusicChannel() { return State().audioSourceMusic.get(); }

int AudioPlayer::AudioSourceCount() { return static_cast<int>(State().audioSources.size()); }

IAudioChannel* AudioPlayer::AudioSourceAt(int index)
{
    const auto& sources = State().audioSources;
    // An index outside the pool, or any index before Initialize, gives null instead of reading
    // past the vector.
    if (index < 0 || index >= static_cast<int>(sources.size())) return nullptr;
    return sources[static_cast<std::size_t>(index)].get();
}

}  // namespace toytrain::audio
