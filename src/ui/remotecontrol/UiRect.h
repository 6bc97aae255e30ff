#pragma once

#include <cmath>

#include "engine/Tweens.h"

namespace toytrain::remotecontrol {

/// A rectangle in its parent's frame: its centre's position (y pointing up) and its size.
struct UiRect {
    engine::Vector2 position;
    float width = 0;
    float height = 0;

    /// Edges count as inside.
    bool Contains(engine::Vector2 point) const
    {
        return std::abs(point.x - position.x) <= width / 2 && std::abs(point.y - position.y) <= height / 2;
    }
};

}  // namespace toytrain::remotecontrol
