#include "ui/soundselection/ToyPictures.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::soundselection {

std::string ToyPictures::NameOf(SoundTarget target)
{
    switch (target) {
    case SoundTarget::Forward: return "toys/forward";
    case SoundTarget::Station: return "toys/station";
    case SoundTarget::Celebrate: return "toys/celebrate";
    case SoundTarget::Stop: return "toys/stop";
    case SoundTarget::Backing: return "toys/backing";
    case SoundTarget::Crash: return "toys/crash";
    case SoundTarget::Repair: return "toys/repair";
    case SoundTarget::DepotWash: return "toys/depot_wash";
    case SoundTarget::DepotWorkShop: return "toys/depot_workshop";
    case SoundTarget::BlazeActionTunnel: return "toys/blaze_action_tunnel";
    case SoundTarget::CascadeTunnel: return "toys/cascade_tunnel";
    case SoundTarget::CanyonActionTunnel: return "toys/canyon_action_tunnel";
    case SoundTarget::WobbleTunnel: return "toys/wobble_tunnel";
    case SoundTarget::MoonlitStation: return "toys/moonlit_station";
    case SoundTarget::DuskTunnel: return "toys/dusk_tunnel";
    default: break;
    }
    throw common::ArgumentError(fmt::format("{0} has no toy picture.", ToString(target)));
}

}  // namespace toytrain::soundselection
