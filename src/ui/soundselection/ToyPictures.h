#pragma once

#include <string>

#include "engine/Tweens.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::soundselection {

/// The shipped pictures of each toy, named after its sound target: its round icon
/// ("toys/depot_wash") for the carousel, its full-screen gallery picture ("gallery/depot_wash"),
/// and its light-up over the skin mode's landscape ("skinmode/highlight_depot_wash"). Every
/// name refuses a target that has no toy with an argument error.
class ToyPictures {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// The skin mode's landscape with every toy on it.
    static constexpr const char* SkinModeBackgroundName = "skinmode/background";
    /// The canvas of the gallery pictures and of the skin mode's pictures.
    static constexpr engine::Vector2 CanvasSize{1920, 1080};

    static std::string NameOf(SoundTarget target);
    static std::string GalleryNameOf(SoundTarget target);
    static std::string SkinModeHighlightNameOf(SoundTarget target);
    /// The middle of the toy in the skin mode's landscape, in canvas units.
    static engine::Vector2 SkinModePlaceOf(SoundTarget target);
};

}  // namespace toytrain::soundselection
