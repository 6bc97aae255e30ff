#pragma once

namespace toytrain::navigation {

/// The sound of every button press: "sound_tap", not looped, at once, full volume and pitch.
void PlayTapSound();

}  // namespace toytrain::navigation
