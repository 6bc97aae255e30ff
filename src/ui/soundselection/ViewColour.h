#pragma once

#include <QString>

#include "engine/Tweens.h"

namespace toytrain::soundselection {

/// A colour as QML reads it from text: "#AARRGGBB", each channel rounded to 0..255.
QString ToViewColour(const engine::Colour& colour);

}  // namespace toytrain::soundselection
