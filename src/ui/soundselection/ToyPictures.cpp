#include "ui/soundselection/ToyPictures.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::soundselection {

namespace {

using SoundTarget = ToyPictures::SoundTarget;

/// A toy's file name and where it stands in the skin mode's landscape: the tunnels over the back
/// of the track's oval, the depot and the stations inside it, the driving events on its front.
struct Toy {
    const char* name;
    engine::Vector2 skinModePlace;
};

Toy ToyOf(SoundTarget target)
{
    switch (target) {
    case SoundTarget::Forward: return {"forward", {520, 758}};
    case SoundTarget::Station: return {"station", {960, 660}};
    case SoundTarget::Celebrate: return {"celebrate", {1220, 768}};
    case SoundTarget::Stop: return {"stop", {660, 809}};
    case SoundTarget::Backing: return {"backing", {800, 830}};
    case SoundTarget::Crash: return {"crash", {940, 831}};
    case SoundTarget::Repair: return {"repair", {1080, 813}};
    case SoundTarget::DepotWash: return {"depot_wash", {660, 650}};
    case SoundTarget::DepotWorkShop: return {"depot_workshop", {810, 660}};
    case SoundTarget::BlazeActionTunnel: return {"blaze_action_tunnel", {600, 454}};
    case SoundTarget::CascadeTunnel: return {"cascade_tunnel", {740, 422}};
    case SoundTarget::CanyonActionTunnel: return {"canyon_action_tunnel", {880, 413}};
    case SoundTarget::WobbleTunnel: return {"wobble_tunnel", {1020, 422}};
    case SoundTarget::MoonlitStation: return {"moonlit_station", {1110, 650}};
    case SoundTarget::DuskTunnel: return {"dusk_tunnel", {1160, 454}};
    default: break;
    }
    throw common::ArgumentError(fmt::format("{0} has no toy picture.", ToString(target)));
}

}  // namespace

std::string ToyPictures::NameOf(SoundTarget target) { return fmt::format("toys/{0}", ToyOf(target).name); }

std::string ToyPictures::GalleryNameOf(SoundTarget target) { return fmt::format("gallery/{0}", ToyOf(target).name); }

std::string ToyPictures::SkinModeHighlightNameOf(SoundTarget target)
{
    return fmt::format("skinmode/highlight_{0}", ToyOf(target).name);
}

engine::Vector2 ToyPictures::SkinModePlaceOf(SoundTarget target) { return ToyOf(target).skinModePlace; }

}  // namespace toytrain::soundselection
