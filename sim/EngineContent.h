#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Bytes.h"

namespace toytrain::sim {

/// What the engine keeps: the accessory bundles it came with, the programs stored per tag and
/// status, the sound set chosen per target and the streams uploaded into its slots. A factory
/// reset forgets all but the bundles it came with.
class EngineContent {
public:
    using Step = std::array<std::uint8_t, 6>;
    using Program = std::vector<Step>;
    /// (tag, engine status)
    using ProgramKey = std::pair<std::uint8_t, std::uint8_t>;

    /// Accessory bundles (1 to 5) with content from the factory; throws
    /// common::ArgumentOutOfRangeError for one that is none.
    explicit EngineContent(std::set<int> factoryBundles);

    /// The sound set chosen for a target, if one was.
    std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const;
    const std::map<std::uint8_t, std::uint8_t>& SoundChoices() const { return _soundChoices; }
    /// The program stored for (tag, status), or null.
    const Program* StoredProgram(std::uint8_t tag, std::uint8_t status) const;
    const std::map<ProgramKey, Program>& Programs() const { return _programs; }
    /// The stream stored in a slot by an upload, or null.
    const common::Bytes* SlotContent(std::uint8_t slot) const;
    const std::map<std::uint8_t, common::Bytes>& Slots() const { return _slots; }
    /// Whether a built-in slot has sound: a driving sound, a sound of a bundle the engine came
    /// with, or one received in an upload.
    bool HasContentForSlot(std::uint8_t slot) const;
    bool HasContentForBundle(int bundle) const;
    const std::set<int>& FactoryBundles() const { return _factoryBundles; }
    /// How long a slot's sound lasts, or nothing when the slot has nothing to play.
    std::optional<double> SoundSeconds(std::uint8_t slot) const;
    /// The recording slot an upload filled last.
    std::optional<std::uint8_t> LastRecording() const { return _lastStoredSlot; }
    int FactoryResets() const { return _factoryResets; }

    void StoreProgram(std::uint8_t tag, std::uint8_t status, Program program);
    void ChooseSound(std::uint8_t target, std::uint8_t choice);
    /// Keeps an uploaded stream in its slot.
    void StoreStream(std::uint8_t slot, common::Bytes stream);
    /// Forgets programs, sound choices and uploads.
    void FactoryReset();

    /// The lines of `SimulatedTrainEngine::Describe` about what it keeps.
    std::vector<std::string> Describe() const;

private:
    std::set<int> _factoryBundles;
    std::map<std::uint8_t, std::uint8_t> _soundChoices;
    std::map<ProgramKey, Program> _programs;
    std::map<std::uint8_t, common::Bytes> _slots;
    std::set<std::uint8_t> _receivedContent;
    std::optional<std::uint8_t> _lastStoredSlot;
    int _factoryResets = 0;
};

}  // namespace toytrain::sim
