/*
 * Maps a toy's sound target to its picture names and its place in the skin mode's landscape. One
 * switch, ToyOf, holds both, and the public lookups all go through it, so a target without a toy
 * throws from each of them.
 */
#include "ui/soundselection/ToyPictures.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::soundselection {

namespace {

using SoundTarget = ToyPictures::SoundTarget;

/// A toy's file name and where it stands in the skin mode's landscape: the tunnels over the back
/// of the track's oval, the depot and the stations inside it, the driving events on its front.
struct Toy {
    // The bare name; the lookups add the folder, so "dusk_tunnel" becomes "gallery/dusk_tunnel".
    const char* name;
    // In units of the 1920 x 1080 canvas, not of the view.
    engine::Vector2 skinModePlace;
};

Toy ToyOf(SoundTarget target)
{
    // A toy added to the carousel's target list needs a case here too: the constructors of the
    // carousel and the gallery ask for its picture name and would otherwise throw.
    switch (target) {
    case SoundTarget::Forward: return {"forward", {560, 758}};
    case SoundTarget::Station: return {"station", {1000, 660}};
    case SoundTarget::Celebrate: return {"celebrate", {1260, 768}};
    case SoundTarget::Stop: return {"stop", {700, 809}};
    case SoundTarget::Backing: return {"backing", {840, 830}};
    case SoundTarget::Crash: return {"crash", {980, 831}};
    case SoundTarget::Repair: return {"repair", {1120, 813}};
    case SoundTarget::DepotWash: return {"depot_wash", {700, 650}};
    case SoundTarget::DepotWorkShop: return {"depot_workshop", {850, 660}};
    case SoundTarget::BlazeActionTunnel: return {"blaze_action_tunnel", {640, 454}};
    case SoundTarget::CascadeTunnel: return {"cascade_tunnel", {780, 422}};
    case SoundTarget::CanyonActionTunnel: return {"canyon_action_tunnel", {920, 413}};
    case SoundTarget::WobbleTunnel: return {"wobble_tunnel", {1060, 422}};
    case SoundTarget::MoonlitStation: return {"moonlit_station", {1150, 650}};
    case SoundTarget::DuskTunnel: return {"dusk_tunnel", {1200, 454}};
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
