#include "app/panel/EngineSoundOutput.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "audio/effects/WaveFile.h"
#include "common/Log.h"
#include "sim/SlotPlayback.h"

namespace toytrain::app {

using common::Log;

// Sounds started before this object existed count as heard: with three in the list, the fourth is
// the first to play.
EngineSoundOutput::EngineSoundOutput(std::shared_ptr<sim::SimulatedTrainEngine> engine, platform::IAudioOutput& output,
                                     const platform::IAssetReader& assets)
    : _engine(std::move(engine)),
      _assets(assets),
      _channel(output.CreateChannel(CHANNEL_NAME)),
      _startsHeard(_engine->PlayedSounds().size())
{
    _engine->Changed.Add(this, &EngineSoundOutput::OnEngineChanged);
}

EngineSoundOutput::~EngineSoundOutput() { _engine->Changed.Remove(this, &EngineSoundOutput::OnEngineChanged); }

void EngineSoundOutput::OnEngineChanged()
{
    const auto& played = _engine->PlayedSounds();
    if (played.size() > _startsHeard) {
        _startsHeard = played.size();
        // If several sounds started since the last event, say the count went from 3 to 5, only the
        // last one is played. Looping is set before Start begins playback.
        _channel->SetLoop(_engine->PlayingSoundLoops());
        Start(played.back());
    }
    if (!_engine->PlayingSound() && _channel->IsPlaying()) _channel->Stop();
}

// A new sound cuts the one before it off, as on the engine's one speaker.
void EngineSoundOutput::Start(std::uint8_t slot)
{
    _channel->Stop();
    auto clip = ClipFor(slot);
    if (!clip) return;
    _channel->SetClip(std::move(clip));
    _channel->Play();
}

// The engine starts only sounds it holds: an upload, or one of its factory sounds.
platform::AudioClipPtr EngineSoundOutput::ClipFor(std::uint8_t slot)
{
    // Uploaded content wins over a factory sound of the same slot. Content that gives no clip
    // becomes null, and Start then leaves the channel stopped.
    if (_engine->SlotContent(slot)) return sim::SlotPlayback::TryGetSlotClip(*_engine, slot).value_or(nullptr);
    if (const auto* sound = sim::FactorySounds::Find(slot)) return StandIn(*sound);
    Log::Warning("The engine plays sound slot {0}, which has no stand-in: nothing is heard.", slot);
    return nullptr;
}

platform::AudioClipPtr EngineSoundOutput::StandIn(const sim::FactorySounds::Sound& sound)
{
    auto found = _standIns.find(sound.slot);
    if (found == _standIns.end()) found = _standIns.emplace(sound.slot, ReadStandIn(sound)).first;
    return found->second;
}

platform::AudioClipPtr EngineSoundOutput::ReadStandIn(const sim::FactorySounds::Sound& sound) const
{
    const std::string path = fmt::format("{0}/{1}.wav", STAND_IN_FOLDER, sound.name);
    const auto content = _assets.Read(path);
    if (!content) {
        Log::Error("The stand-in {0} of the engine's sound {1} is missing: it is not heard.", path, sound.slot);
        return nullptr;
    }
    // A damaged file must not throw through the engine's change event, so it is logged and becomes
    // null.
    try {
        return effects::WaveFile::Read(*content, std::string(sound.name));
    } catch (const std::exception& error) {
        Log::Error("The stand-in {0} of the engine's sound {1} cannot be read: {2}", path, sound.slot, error.what());
        return nullptr;
    }
}

}  // namespace toytrain::app
