#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace toytrain::sim {

/// What the engine knows of the values it is sent: tags, sound targets and sets, sound slots,
/// light states, and the five accessory bundles with the tags and built-in slots of each.
class EngineCatalogue {
public:
    static constexpr int BundleCount = 5;
    static constexpr std::uint8_t FirstTag = 77;
    static constexpr std::uint8_t StationTarget = 6;
    static constexpr std::uint8_t AllSoundTargets = 170;
    static constexpr std::uint8_t NoSound = 0;
    static constexpr std::uint8_t StopPlaying = 239;
    static constexpr int EngineStatusCount = 6;

    /// An accessory's tag (77 to 91 but 83).
    static bool IsTag(std::uint8_t value);
    /// A plain track tag: station 1, stop 2, reverse 3, crash 7, repair 12.
    static bool IsTrackTag(std::uint8_t value);
    /// "BlazeActionTunnel", "StopTag", or the number for a code that is neither kind of tag.
    static std::string TagName(std::uint8_t code);
    /// "NormalForward" to "BrokenBackward", or the number.
    static std::string EngineStatusName(std::uint8_t status);
    static bool IsSoundTarget(std::uint8_t value);
    /// A sound slot the engine can play or store into (`NoSound` and `StopPlaying` are not slots).
    static bool IsSoundSlot(std::uint8_t value);
    /// A slot that holds the user's recording for a target (the Record and Recorded slots).
    static bool IsRecordingSlot(std::uint8_t value);
    static bool IsLightState(std::uint8_t value);
    /// Whether `value` is a sound set the target can take: a skin, or for the station a station sound.
    static bool IsSoundChoiceFor(std::uint8_t target, std::uint8_t value);

    /// Every sound target but `AllSoundTargets`, ascending.
    static const std::vector<std::uint8_t>& SingleSoundTargets();

    /// The bundle (1 to 5) a tag belongs to.
    static std::optional<int> BundleOfTag(std::uint8_t tag);
    /// The built-in slots that make up a bundle's sound content.
    static const std::vector<std::uint8_t>& BundleSlots(int bundle);
    static std::optional<int> BundleOfSlot(std::uint8_t slot);
};

}  // namespace toytrain::sim
