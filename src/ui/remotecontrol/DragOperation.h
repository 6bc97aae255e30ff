#pragma once

#include "engine/Tweens.h"

namespace toytrain::remotecontrol {

/// Where one drag of the lever began.
struct DragOperation {
    /// The pointer, in the lever's frame.
    engine::Vector2 StartInputPosition;
    engine::Vector2 StartHandleAnchoredPosition;
};

}  // namespace toytrain::remotecontrol
