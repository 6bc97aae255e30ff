#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace toytrain::sim {

/// The sounds an engine plays from its own memory, before anything is uploaded: the driving
/// sounds and the sounds of the accessory bundles it came with. Their lengths are the engine's;
/// the desk plays a synthesised stand-in of the same length for each.
class FactorySounds {
public:
    /// What a stand-in sounds like.
    enum class Voice : std::uint8_t { Chime, Whistle, Horn, Steam, Splash, Clank, Rumble, Bell };

    struct Sound {
        std::uint8_t slot = 0;
        std::string_view name;
        double seconds = 0;
        Voice voice = Voice::Chime;
        /// The stand-in's main pitch.
        double pitchHz = 0;
    };

    /// Every factory sound, by ascending slot.
    static const std::vector<Sound>& All();
    static const Sound* Find(std::uint8_t slot);
    /// How long the factory sound of a slot lasts, or nothing for a slot without one
    /// (the recording slots, the silence slot).
    static std::optional<double> Seconds(std::uint8_t slot);
};

}  // namespace toytrain::sim
