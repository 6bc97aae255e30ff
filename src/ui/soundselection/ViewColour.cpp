/*
 * Clamps each channel to 0..1 before scaling, so 1.5 becomes FF and 0.5 becomes 80, then writes
 * them as hex with alpha first.
 */
#include "ui/soundselection/ViewColour.h"

#include <algorithm>
#include <cmath>

namespace toytrain::soundselection {

namespace {
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

QString ToViewColour(const engine::Colour& colour)
{
    return QString::asprintf("#%02X%02X%02X%02X", Channel(colour.a), Channel(colour.r), Channel(colour.g),
                             Channel(colour.b));
}

}  // namespace toytrain::soundselection
