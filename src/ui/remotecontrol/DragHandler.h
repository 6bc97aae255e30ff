#pragma once

#include <optional>

#include "engine/Tweens.h"
#include "ui/remotecontrol/DragOperation.h"
#include "ui/remotecontrol/UiRect.h"

namespace toytrain::remotecontrol {

class Lever;

/// Drag input of the lever: the handle follows the pointer vertically within the outermost
/// states, the state follows the handle one step behind, and release snaps the handle onto
/// the state. Pointer positions arrive in the lever's frame.
class DragHandler {
public:
    /// Seconds of the snap onto the state on release.
    static constexpr float SnapSeconds = 0.2f;

    void Wake(Lever& lever) { _draggableLever = &lever; }

    /// The area in which a drag must begin, in the lever's frame.
    void SetLeverArea(const UiRect& area) { _leverTransform = area; }

    /// A drag whose end never came (the grab was lost) is logged and dropped first.
    void OnBeginDrag(engine::Vector2 pointer);
    void OnDrag(engine::Vector2 pointer);
    /// Also the end of a cancelled grab: the handle snaps onto the state either way.
    void OnEndDrag();

    bool IsDragging() const { return _currentDrag.has_value(); }

private:
    UiRect _leverTransform;
    Lever* _draggableLever = nullptr;
    std::optional<DragOperation> _currentDrag;
};

}  // namespace toytrain::remotecontrol
