#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/IAssetReader.h"
#include "platform/IAudioOutput.h"
#include "sim/FactorySounds.h"
#include "sim/SimulatedTrainEngine.h"

namespace toytrain::app {

/// The simulated engine heard on a desk without a train: whatever sound the engine starts plays
/// on a channel of the app's sound output, and stops when the engine stops it. An uploaded
/// slot plays as the engine decodes it; a factory sound plays its stand-in from the assets; a
/// slot with neither is silent, and said so once.
class EngineSoundOutput {
public:
    static constexpr const char* CHANNEL_NAME = "EngineSound";
    /// The stand-ins of the factory sounds, "<name>.wav", below the asset folder.
    static constexpr const char* STAND_IN_FOLDER = "EngineSounds";

    EngineSoundOutput(std::shared_ptr<sim::SimulatedTrainEngine> engine, platform::IAudioOutput& output,
                      const platform::IAssetReader& assets);
    ~EngineSoundOutput();
    EngineSoundOutput(const EngineSoundOutput&) = delete;
    EngineSoundOutput& operator=(const EngineSoundOutput&) = delete;

    const platform::IAudioChannel& Channel() const { return *_channel; }

private:
    void OnEngineChanged();
    void Start(std::uint8_t slot);
    platform::AudioClipPtr ClipFor(std::uint8_t slot);
    /// The stand-in of a factory sound, read once.
    platform::AudioClipPtr StandIn(const sim::FactorySounds::Sound& sound);
    platform::AudioClipPtr ReadStandIn(const sim::FactorySounds::Sound& sound) const;

    std::shared_ptr<sim::SimulatedTrainEngine> _engine;
    const platform::IAssetReader& _assets;
    std::unique_ptr<platform::IAudioChannel> _channel;
    std::size_t _startsHeard;
    /// By slot; null for a stand-in that could not be read, so that it is reported once.
    std::map<std::uint8_t, platform::AudioClipPtr> _standIns;
};

}  // namespace toytrain::app
