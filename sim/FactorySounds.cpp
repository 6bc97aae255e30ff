/*
 * Holds the fixed table of factory sounds and finds a slot's entry in it, for callers that need a
 * sound's name, voice or length.
 */
#include "sim/FactorySounds.h"

#include <algorithm>

namespace toytrain::sim {

using Voice = FactorySounds::Voice;

// The table is built once, on the first call, and lives until the program ends, so the reference
// returned here and the pointers from `Find` stay valid. Callers own neither. A new row must keep
// the ascending slot order that the header promises; nothing here sorts the rows or checks for
// duplicates.
const std::vector<FactorySounds::Sound>& FactorySounds::All()
{
    static const std::vector<Sound> sounds = {
        {15, "PowerOn", 1.2, Voice::Chime, 523.25},
        {16, "PowerOff", 1.0, Voice::Chime, 392.00},
        {17, "ForwardEmbedded1", 1.6, Voice::Whistle, 880.00},
        {21, "StopEmbedded1", 1.2, Voice::Steam, 220.00},
        {25, "BackingEmbedded1", 1.6, Voice::Horn, 330.00},
        {141, "WashingStationForwardEmbedded1", 2.0, Voice::Splash, 660.00},
        {142, "WashingStationForwardEmbedded2", 2.4, Voice::Splash, 587.33},
        {143, "WashingStationForwardEmbedded3", 1.8, Voice::Splash, 739.99},
        {145, "WorkshopForwardEmbedded1", 2.2, Voice::Clank, 440.00},
        {146, "WorkshopForwardEmbedded2", 1.9, Voice::Clank, 493.88},
        {147, "WorkshopForwardEmbedded3", 2.5, Voice::Clank, 392.00},
        {149, "CascadeBridgeEmbedded", 2.6, Voice::Rumble, 110.00},
        {153, "CascadeTunnelEmbedded1", 1.8, Voice::Splash, 523.25},
        {154, "CascadeTunnelEmbedded2", 2.1, Voice::Splash, 440.00},
        {155, "CascadeTunnelEmbedded3", 2.4, Voice::Rumble, 130.81},
        {157, "CanyonActionTunnelEmbedded1", 1.5, Voice::Horn, 293.66},
        {158, "CanyonActionTunnelEmbedded2", 1.9, Voice::Rumble, 98.00},
        {159, "CanyonActionTunnelEmbedded3", 2.2, Voice::Whistle, 987.77},
        {165, "BlazeActionEmbedded1", 1.7, Voice::Bell, 783.99},
        {166, "BlazeActionEmbedded2", 2.0, Voice::Horn, 349.23},
        {167, "BlazeActionEmbedded3", 2.3, Voice::Steam, 246.94},
        {169, "WobbleTunnelEmbedded1", 1.6, Voice::Whistle, 698.46},
        {170, "WobbleTunnelEmbedded2", 2.0, Voice::Chime, 587.33},
        {171, "WobbleTunnelEmbedded3", 1.8, Voice::Horn, 261.63},
        {173, "TurnpikeEmbedded", 1.4, Voice::Bell, 880.00},
        {185, "MoonlitStationEmbedded1", 2.1, Voice::Chime, 659.25},
        {186, "MoonlitStationEmbedded2", 2.4, Voice::Bell, 523.25},
        {187, "MoonlitStationEmbedded3", 1.9, Voice::Whistle, 783.99},
        {189, "MoonlitPlatformEmbedded", 1.3, Voice::Bell, 698.46},
        {193, "DuskTunnelEmbedded1", 1.8, Voice::Horn, 220.00},
        {194, "DuskTunnelEmbedded2", 2.2, Voice::Rumble, 123.47},
        {195, "DuskTunnelEmbedded3", 2.0, Voice::Chime, 440.00},
    };
    return sounds;
}

// Searches from the front, so with a slot listed twice the first row would win. Slot numbers have
// gaps: 149 gives `CascadeBridgeEmbedded`, while 150 gives null.
const FactorySounds::Sound* FactorySounds::Find(std::uint8_t slot)
{
    const auto& sounds = All();
    const auto it = std::find_if(sounds.begin(), sounds.end(), [slot](const Sound& s) { return s.slot == slot; });
    return it == sounds.end() ? nullptr : &*it;
}

// Passes a missing row on as an empty result rather than as 0 seconds: slot 149 gives 2.6, slot
// 150 nothing. Callers must check before using the value.
std::optional<double> FactorySounds::Seconds(std::uint8_t slot)
{
    const Sound* sound = Find(slot);
    if (!sound) return std::nullopt;
    return sound->seconds;
}

}  // namespace toytrain::sim
