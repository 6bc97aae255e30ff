#pragma once

#include <cmath>
#include <optional>

#include "common/Log.h"

namespace toytrain::soundselection {

/// The pointer's last horizontal position during a drag of a strip: the view reports where the
/// pointer is, the strip moves by the steps between those positions.
class HorizontalDrag {
public:
    /// Where the drag started; false (logged) when it is no position.
    bool Begin(double x)
    {
        if (!IsPosition(x)) return false;
        _lastX = static_cast<float>(x);
        return true;
    }

    /// The step from the last position to `x`, which becomes the last; nothing (logged) when `x`
    /// is no position.
    std::optional<float> StepTo(double x)
    {
        if (!IsPosition(x)) return std::nullopt;
        const float step = static_cast<float>(x) - _lastX;
        _lastX = static_cast<float>(x);
        return step;
    }

private:
    static bool IsPosition(double x)
    {
        if (std::isfinite(x)) return true;
        common::Log::Error("Pointer position {0} is not a position.", x);
        return false;
    }

    float _lastX = 0;
};

}  // namespace toytrain::soundselection
