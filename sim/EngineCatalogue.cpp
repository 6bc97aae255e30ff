/*
 * Answers questions about single byte values from fixed tables and ranges. Nothing here changes
 * after start-up, and the lookups are linear searches over short lists. A number has no meaning by
 * itself: 171 is both a sound target and a sound slot, so callers must pick the test that fits the
 * field they hold. Unknown codes come back as false, an empty optional or the number as text; only
 * a bundle number out of range throws.
 */
#include "sim/EngineCatalogue.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "common/Errors.h"

namespace toytrain::sim {

namespace {
bool Contains(const std::vector<std::uint8_t>& values, std::uint8_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Position b holds bundle b + 1, here and in the slot table below, so both must keep the same
// order. Together the rows cover exactly the values IsTag accepts; a new tag has to be added in
// both places and in the name table.
const std::array<std::vector<std::uint8_t>, EngineCatalogue::BundleCount> bundleTags = {{
    {77, 78, 79},
    {84},
    {81, 80, 82},
    {87, 86, 85},
    {88, 89, 90, 91},
}};

// No slot appears in two rows, so the first match in BundleOfSlot is the only one. The recording
// slots are left out: 144 lies between 143 and 145 but belongs to no bundle.
const std::array<std::vector<std::uint8_t>, EngineCatalogue::BundleCount> bundleSlots = {{
    {141, 142, 143, 145, 146, 147},
    {165, 166, 167},
    {149, 153, 154, 155, 157, 158, 159},
    {169, 170, 171, 173},
    {185, 186, 187, 189, 193, 194, 195},
}};

// Must contain the slots of the two neighbouring tables as well, since IsSoundSlot searches this
// list alone.
const std::vector<std::uint8_t> soundSlots = {
    15,  16,  17,  21,  25,  128, 129, 130, 131, 132, 133, 134, 135, 141, 142, 143, 144,
    145, 146, 147, 148, 149, 153, 154, 155, 156, 157, 158, 159, 160, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 185, 186, 187, 188, 189, 193, 194, 195, 196, 215,
};

const std::vector<std::uint8_t> recordingSlots = {128, 129, 130, 131, 132, 133, 134, 135,
                                                  144, 148, 156, 160, 168, 172, 188, 196};

const std::vector<std::uint8_t> lightStates = {0x00, 0x1A, 0x2A, 0x3A, 0x4A, 0x5A, 0x6A, 0x7A, 0x8A, 0x9A, 0xAA};

constexpr std::array<std::pair<std::uint8_t, std::string_view>, 19> tagNames = {{
    {1, "StationTag"},      {2, "StopTag"},         {3, "ReverseTag"},         {7, "CrashTag"},
    {12, "RepairTag"},      {77, "DepotEntry"},     {78, "DepotWash"},         {79, "DepotWorkShop"},
    {80, "CascadeBridge"},  {81, "CascadeTunnel"},  {82, "CanyonActionTunnel"}, {84, "BlazeActionTunnel"},
    {85, "WobbleTunnel"},   {86, "TurnpikeClosed"}, {87, "TurnpikeOpen"},      {88, "MoonlitEntry"},
    {89, "MoonlitStation"}, {90, "MoonlitPlatform"}, {91, "DuskTunnel"},
}};

// The status code is the index, so the order is fixed: 4 is "SlowBackward".
constexpr std::array<std::string_view, EngineCatalogue::EngineStatusCount> statusNames = {
    "NormalForward", "SlowForward", "BrokenForward", "NormalBackward", "SlowBackward", "BrokenBackward"};

// Turns a bundle number from 1 to 5 into a table index from 0 to 4, and throws before a bad number
// can reach the array.
int CheckedBundle(int bundle)
{
    if (bundle < 1 || bundle > EngineCatalogue::BundleCount)
        throw common::ArgumentOutOfRangeError("bundle", "There are accessory bundles 1 to 5 only.");
    return bundle - 1;
}
}  // namespace

bool EngineCatalogue::IsTag(std::uint8_t value) { return value >= 77 && value <= 91 && value != 83; }

bool EngineCatalogue::IsTrackTag(std::uint8_t value)
{
    return value == 1 || value == 2 || value == 3 || value == 7 || value == 12;
}

std::string EngineCatalogue::TagName(std::uint8_t code)
{
    for (const auto& [tag, name] : tagNames)
        if (tag == code) return std::string(name);
    return std::to_string(code);
}

std::string EngineCatalogue::EngineStatusName(std::uint8_t status)
{
    return status < EngineStatusCount ? std::string(statusNames[status]) : std::to_string(status);
}

bool EngineCatalogue::IsSoundTarget(std::uint8_t value)
{
    return value <= 6 || value == 57 || value == AllSoundTargets || (value >= 171 && value <= 184);
}

bool EngineCatalogue::IsSoundSlot(std::uint8_t value) { return Contains(soundSlots, value); }

bool EngineCatalogue::IsRecordingSlot(std::uint8_t value) { return Contains(recordingSlots, value); }

bool EngineCatalogue::IsLightState(std::uint8_t value) { return Contains(lightStates, value); }

bool EngineCatalogue::IsSoundChoiceFor(std::uint8_t target, std::uint8_t value)
{
    // The station takes two more values than the others, 246 and 247. The target itself is not
    // checked: an unknown one is treated like any target but the station.
    const std::uint8_t last = target == StationTarget ? 247 : 245;
    return value >= 240 && value <= last;
}

const std::vector<std::uint8_t>& EngineCatalogue::SingleSoundTargets()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. It holds 22 values: 0 to 6, 57 and 171 to 184.
    static const std::vector<std::uint8_t> targets = [] {
        std::vector<std::uint8_t> all;
        // The counter is an int because a one-byte counter would wrap from 255 to 0 and never end
        // the loop.
        for (int v = 0; v < 256; ++v) {
            const auto value = static_cast<std::uint8_t>(v);
            if (IsSoundTarget(value) && value != AllSoundTargets) all.push_back(value);
        }
        return all;
    }();
    return targets;
}

std::optional<int> EngineCatalogue::BundleOfTag(std::uint8_t tag)
{
    for (int b = 0; b < BundleCount; ++b)
        if (Contains(bundleTags[b], tag)) return b + 1;
    return std::nullopt;
}

const std::vector<std::uint8_t>& EngineCatalogue::BundleSlots(int bundle) { return bundleSlots[CheckedBundle(bundle)]; }

std::optional<int> EngineCatalogue::BundleOfSlot(std::uint8_t slot)
{
    for (int b = 0; b < BundleCount; ++b)
        if (Contains(bundleSlots[b], slot)) return b + 1;
    return std::nullopt;
}

}  // namespace toytrain::sim
