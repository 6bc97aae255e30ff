/*
 * Answers which sounds can play, and for how long, from two sources: the streams stored by uploads
 * and the sounds the engine was built with. StoreStream feeds both the stream map and the set of
 * received bundle slots; HasContentForSlot reads that set, HasContentForBundle asks it slot by
 * slot, and SoundSeconds looks at the stream itself first. Programs and sound choices are keyed
 * maps in which the last write wins. Only the factory bundles are checked on the way in, so
 * checking tags, statuses and slots is left to the caller.
 */
#include "sim/EngineContent.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/Errors.h"
#include "nuocodec/NuoCodec.h"
#include "nuocodec/NuoHeader.h"
#include "sim/EngineCatalogue.h"
#include "sim/FactorySounds.h"

namespace toytrain::sim {

using common::Bytes;

EngineContent::EngineContent(std::set<int> factoryBundles) : _factoryBundles(std::move(factoryBundles))
{
    // Reads the member, since the parameter has been moved from by now.
    for (int bundle : _factoryBundles)
        if (bundle < 1 || bundle > EngineCatalogue::BundleCount)
            throw common::ArgumentOutOfRangeError("contentBundles", "There are accessory bundles 1 to 5 only.");
}

std::optional<std::uint8_t> EngineContent::SoundChoice(std::uint8_t target) const
{
    auto found = _soundChoices.find(target);
    return found == _soundChoices.end() ? std::nullopt : std::optional(found->second);
}

// The pointer leads into the map: storing under another key leaves it valid, but FactoryReset
// makes it dangle.
const EngineContent::Program* EngineContent::StoredProgram(std::uint8_t tag, std::uint8_t status) const
{
    auto found = _programs.find({tag, status});
    return found == _programs.end() ? nullptr : &found->second;
}

const Bytes* EngineContent::SlotContent(std::uint8_t slot) const
{
    auto found = _slots.find(slot);
    return found == _slots.end() ? nullptr : &found->second;
}

bool EngineContent::HasContentForSlot(std::uint8_t slot) const
{
    // Uploads can supply a bundle sound the engine did not come with, so this is asked before the
    // factory bundles.
    if (_receivedContent.contains(slot)) return true;
    const auto bundle = EngineCatalogue::BundleOfSlot(slot);
    // The driving sounds belong to no bundle: every engine has them.
    if (!bundle) return FactorySounds::Find(slot) != nullptr;
    return _factoryBundles.contains(*bundle);
}

// One slot without sound makes the whole bundle count as absent.
bool EngineContent::HasContentForBundle(int bundle) const
{
    const auto& slots = EngineCatalogue::BundleSlots(bundle);
    return std::all_of(slots.begin(), slots.end(), [this](std::uint8_t slot) { return HasContentForSlot(slot); });
}

std::optional<double> EngineContent::SoundSeconds(std::uint8_t slot) const
{
    if (const Bytes* stream = SlotContent(slot)) {
        // A stream too short to hold its header has no length, and the factory sound does not step
        // in for it.
        if (stream->size() < nuocodec::NuoHeader::Size) return std::nullopt;
        const double seconds =
            nuocodec::NuoHeader::Read(*stream).sampleCount / static_cast<double>(nuocodec::NuoCodec::SampleRate);
        // A stream of zero samples counts as nothing to play, because EngineSound::Start needs a
        // length above 0.
        return seconds > 0 ? std::optional(seconds) : std::nullopt;
    }
    if (!HasContentForSlot(slot)) return std::nullopt;
    return FactorySounds::Seconds(slot);
}

void EngineContent::StoreProgram(std::uint8_t tag, std::uint8_t status, Program program)
{
    _programs[{tag, status}] = std::move(program);
}

void EngineContent::ChooseSound(std::uint8_t target, std::uint8_t choice) { _soundChoices[target] = choice; }

void EngineContent::StoreStream(std::uint8_t slot, Bytes stream)
{
    _slots[slot] = std::move(stream);
    // An upload into any other slot leaves the last recording as it was.
    if (EngineCatalogue::IsRecordingSlot(slot)) _lastStoredSlot = slot;
    if (EngineCatalogue::BundleOfSlot(slot)) _receivedContent.insert(slot);
}

void EngineContent::FactoryReset()
{
    _programs.clear();
    _soundChoices.clear();
    _slots.clear();
    // Has to be emptied together with the streams, or a bundle slot would still count as filled
    // with its stream gone.
    _receivedContent.clear();
    _lastStoredSlot.reset();
    ++_factoryResets;
}

std::vector<std::string> EngineContent::Describe() const
{
    std::vector<std::string> lines;
    std::vector<int> bundles;
    for (int b = 1; b <= EngineCatalogue::BundleCount; ++b)
        if (HasContentForBundle(b)) bundles.push_back(b);
    lines.push_back(fmt::format("Content: bundles [{0}]; from the factory [{1}]; received slots [{2}]",
                                fmt::join(bundles, " "), fmt::join(_factoryBundles, " "),
                                fmt::join(_receivedContent, " ")));
    std::vector<std::string> choices;
    for (const auto& [target, value] : _soundChoices) choices.push_back(fmt::format("{0}={1}", target, value));
    lines.push_back(fmt::format("Sound choices: [{0}]", fmt::join(choices, " ")));
    // Four steps stored for tag 89 at status 0 read "89/0:4".
    std::vector<std::string> programs;
    for (const auto& [key, program] : _programs)
        programs.push_back(fmt::format("{0}/{1}:{2}", key.first, key.second, program.size()));
    lines.push_back(fmt::format("Programs (tag/status:steps): [{0}]", fmt::join(programs, " ")));
    std::vector<std::string> slots;
    for (const auto& [slot, stream] : _slots) slots.push_back(fmt::format("{0}:{1}", slot, stream.size()));
    lines.push_back(fmt::format("Slots (slot:bytes): [{0}]", fmt::join(slots, " ")));
    return lines;
}

}  // namespace toytrain::sim
