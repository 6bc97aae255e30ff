/*
 * Turns pointer movement into lever movement. A drag exists from an accepted OnBeginDrag until
 * OnEndDrag, and its presence tells the other methods whether to act; the lever itself holds the
 * state and the handle position.
 */
#include "ui/remotecontrol/DragHandler.h"

#include <algorithm>

#include "common/Log.h"
#include "ui/remotecontrol/Lever.h"

namespace toytrain::remotecontrol {

using common::Log;

void DragHandler::OnBeginDrag(engine::Vector2 pointer)
{
    if (!_draggableLever) return;
    if (_currentDrag) {
        // The view lost a grab without reporting its end (cancelled, covered by a dialog).
        Log::Warning("Did not correctly cleanup previous drag. Dropping it for the new one.");
        _currentDrag.reset();
    }
    if (!_draggableLever->Interactable() || !_leverTransform.Contains(pointer)) return;
    _currentDrag = DragOperation{pointer, _draggableLever->HandleImageTransform()};
}

void DragHandler::OnDrag(engine::Vector2 pointer)
{
    // A drag implies a lever, since OnBeginDrag returns early without one. Moves during a glide
    // are ignored, but the drag is kept.
    if (!_currentDrag || !_draggableLever->Interactable()) return;
    Lever& lever = *_draggableLever;
    const StateScreenRegions& regions = lever.Regions();
    // Taken before this step's move, so the state lags one step behind the finger.
    const LeverState nearest = regions.GetStateForTransformPosition(lever.HandleImageTransform());
    if (nearest != lever.CurrentState()) lever.SetState(nearest);

    // Measured from the start of the drag, not from the last move: a handle begun at 10 with the
    // pointer going from 50 to 65 lands at 25.
    float y = _currentDrag->StartHandleAnchoredPosition.y + (pointer.y - _currentDrag->StartInputPosition.y);
    y = std::min(y, regions.GetLeverPositionForState(LeverState::Forward4, _leverTransform.position).y);
    y = std::max(y, regions.GetLeverPositionForState(LeverState::Backward4, _leverTransform.position).y);
    lever.SetHandlePosition({0, y});
}

void DragHandler::OnEndDrag()
{
    // Nothing to snap when the press was refused, for example outside the lever area.
    if (!_currentDrag) return;
    _currentDrag.reset();
    if (_draggableLever->Interactable()) {
        _draggableLever->AnimateToState(_draggableLever->CurrentState(), SnapSeconds);
    }
}

}  // namespace toytrain::remotecontrol
