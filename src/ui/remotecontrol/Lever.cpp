/*
 * Holds the speed lever's state, derives the handle position and arrow glow from it, and turns the
 * view's pointer input into taps and drags. Direct changes and finished glides meet in ApplyState,
 * which raises the change event, moves the handle and sets the arrows. A glide lives in
 * _currentAnimation, and any direct change ends it first. View coordinates are converted to the
 * lever's frame on the way in and back on the way out. Wake stores the curve that glides use, so
 * it has to come before the first one.
 */
#include "ui/remotecontrol/Lever.h"

#include <cmath>
#include <exception>

#include <QRectF>

#include "common/InputBoundary.h"
#include "common/Log.h"
#include "engine/StaticResets.h"
#include "engine/Task.h"

namespace toytrain::remotecontrol {

using common::Log;

namespace {
/// The state a view passed as a number, or nothing (logged) when it names none.
std::optional<LeverState> LeverStateFromView(int value)
{
    // Forward4 has the lowest number and Backward4 the highest, so 0 and 8 pass while -1 and 9 are
    // refused before the cast.
    if (value < static_cast<int>(LeverState::Forward4) || value > static_cast<int>(LeverState::Backward4)) {
        Log::Error("Lever position {0} does not exist; positions are 0 to 8.", value);
        return std::nullopt;
    }
    return static_cast<LeverState>(value);
}

/// The pointer a view reported in the lever's frame, or nothing (logged) when it is no position.
std::optional<engine::Vector2> PointerFromView(const ViewFrame& frame, qreal x, qreal y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::Error("Pointer position ({0}, {1}) is not a position.", x, y);
        return std::nullopt;
    }
    return frame.FromView({static_cast<float>(x), static_cast<float>(y)});
}
}  // namespace

engine::Ease& Lever::AnimationCurve() { return engine::ResettableStatic<engine::Ease>(); }

Lever::Lever(StateScreenRegions regions, engine::Ease animationCurve)
    : _regions(std::move(regions)), _animationCurve(animationCurve)
{
}

Lever::~Lever() = default;

void Lever::Wake()
{
    EndGlide();
    // The curve is shared rather than kept per lever, so the lever that woke last sets it for the
    // glides of others too.
    AnimationCurve() = _animationCurve;
    _dragHandler.Wake(*this);
}

void Lever::InitializeHandlePosition()
{
    _regions.ScaleLeverRegions();
    emit layoutChanged();
    StartTask(PlaceHandleAfterAFrame());
}

engine::Task Lever::PlaceHandleAfterAFrame()
{
    co_await engine::NextFrame{};
    // The state is read after the wait, so one set during that frame decides where the handle
    // goes.
    SetHandlePosition(_regions.GetLeverPositionForState(_currentState, _handlePosition));
    SetArrows(false, false);
}

void Lever::SetState(LeverState state)
{
    // A direct change overrides a glide; ending it first keeps its completion from overwriting the
    // new state.
    EndGlide();
    ApplyState(state, true);
}

void Lever::SetStateWithoutRaisingEvent(LeverState state)
{
    EndGlide();
    ApplyState(state, false);
}

void Lever::ApplyState(LeverState state, bool raiseEvent)
{
    // Looked up first: a state without a region changes nothing.
    const engine::Vector2 position = _regions.GetLeverPositionForState(state, _handlePosition);
    // Setting the current state again raises nothing, yet the handle and arrows below are still
    // brought back to it, for instance when the handle stands elsewhere.
    if (state != _currentState) {
        _currentState = state;
        emit stateChanged();
        if (raiseEvent) LeverStateChanged.Invoke(this, state);
    }
    SetHandlePosition(position);
    UpdateArrows(state);
}

void Lever::AnimateToState(LeverState state, float durationSeconds)
{
    // Read before the old glide is dropped: replacing one glide with another leaves the lever
    // uninteractable throughout, so no change is announced.
    const bool wasInteractable = Interactable();
    // A glide that has just arrived may still have its clean-up task pending for the next frame;
    // left running, that task would destroy the new animation.
    if (_glideEnd) _glideEnd->Stop();
    _glideEnd.reset();
    _currentAnimation.reset();
    _currentAnimation = std::make_unique<LeverAnimation>(
        *this, durationSeconds, state, [this](LeverState toState) { OnLeverAnimationComplete(toState); });
    _currentAnimation->Play(AnimationCurve());
    if (wasInteractable) emit interactableChanged();
}

void Lever::OnLeverAnimationComplete(LeverState toState)
{
    ApplyState(toState, true);
    // The state's listeners may have set a state of their own, which ended this glide.
    if (_currentAnimation) _glideEnd = StartTask(ClearAnimationAfterAFrame());
}

// Started from the animation's own completion callback. Waiting a frame keeps the animation from
// being destroyed while its callback is still running.
engine::Task Lever::ClearAnimationAfterAFrame()
{
    co_await engine::NextFrame{};
    _glideEnd.reset();
    _currentAnimation.reset();
    emit interactableChanged();
}

void Lever::EndGlide()
{
    if (_glideEnd) _glideEnd->Stop();
    _glideEnd.reset();
    if (!_currentAnimation) return;
    _currentAnimation.reset();
    emit interactableChanged();
}

void Lever::SetInputBlocked(bool blocked)
{
    if (_inputBlocked == blocked) return;
    _inputBlocked = blocked;
    // Blocked first, so that the drag's end does not snap the handle.
    if (blocked) _dragHandler.OnEndDrag();
    emit interactableChanged();
}

void Lever::OnDestroy() { EndGlide(); }

void Lever::SetHandlePosition(engine::Vector2 position)
{
    if (position == _handlePosition) return;
    _handlePosition = position;
    emit handlePositionChanged();
}

void Lever::UpdateArrows(LeverState state)
{
    switch (state) {
    case LeverState::Forward1:
    case LeverState::Forward2:
    case LeverState::Forward3:
    case LeverState::Forward4: SetArrows(true, false); break;
    case LeverState::Backward1:
    case LeverState::Backward2:
    case LeverState::Backward3:
    case LeverState::Backward4: SetArrows(false, true); break;
    case LeverState::Neutral: SetArrows(false, false); break;
    }
}

void Lever::SetArrows(bool up, bool down)
{
    if (up == _arrowUpGlow && down == _arrowDownGlow) return;
    _arrowUpGlow = up;
    _arrowDownGlow = down;
    emit arrowsChanged();
}

void Lever::SetFrameSize(float width, float height)
{
    _frame = ViewFrame(width, height);
    _regions.SetContainerSize(width, height);
    _regions.ScaleLeverRegions();
    _dragHandler.SetLeverArea(UiRect{{0, 0}, width, height});
    // During a glide or a drag the handle's position belongs to them, so only a lever at rest is
    // moved to its state's place in the new layout.
    if (Interactable() && !IsDragging()) {
        SetHandlePosition(_regions.GetLeverPositionForState(_currentState, _handlePosition));
    }
    emit layoutChanged();
    // The handle stands at the same frame position, which is elsewhere in the view.
    emit handlePositionChanged();
}

void Lever::OnLeverStateInput(LeverState toState)
{
    // A tap during a glide is dropped; it neither restarts nor redirects the glide.
    if (Interactable()) AnimateToState(toState, TapGlideSeconds);
}

QPointF Lever::handlePosition() const
{
    const engine::Vector2 view = _frame.ToView(_handlePosition);
    return {view.x, view.y};
}

void Lever::setFrameSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() < 0 || size.height() < 0) {
        Log::Error("Lever frame size ({0}, {1}) is not a size.", size.width(), size.height());
        return;
    }
    if (size == frameSize()) return;
    common::RunInputHandler([&] { SetFrameSize(static_cast<float>(size.width()), static_cast<float>(size.height())); });
}

QVariantList Lever::stateRects() const
{
    // One entry per position, Forward4 first, so an entry's index is the state's number. A state
    // without a region gets an empty rectangle, which keeps the later indices aligned.
    QVariantList rects;
    for (int value = static_cast<int>(LeverState::Forward4); value <= static_cast<int>(LeverState::Backward4); ++value) {
        QRectF rect;
        for (const auto& region : _regions.Regions()) {
            if (static_cast<int>(region.LeverState()) != value) continue;
            const float height = region.Region().height;
            // Regions are given by their centre, QRectF by its top edge: a centre at 50 with a
            // height of 20 gives a top of 40.
            const float centreY = _frame.ToView(region.Region().position).y;
            rect = QRectF(0, centreY - height / 2, _frame.Width(), height);
            break;
        }
        rects.append(rect);
    }
    return rects;
}

void Lever::tapPosition(int state)
{
    if (const auto toState = LeverStateFromView(state)) common::RunInputHandler([&] { OnLeverStateInput(*toState); });
}

void Lever::setDragThreshold(qreal distance)
{
    // Zero is allowed and makes the first reported move begin a drag.
    if (!std::isfinite(distance) || distance < 0) {
        Log::Error("Lever drag threshold {0} is not a distance.", distance);
        return;
    }
    if (distance == _dragThreshold) return;
    _dragThreshold = distance;
    emit dragThresholdChanged();
}

void Lever::pressPosition(int state, qreal x, qreal y)
{
    // The old press goes even when the new one is refused, so the moves and the release that
    // follow a refused press do nothing.
    _press.reset();
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::Error("Pointer position ({0}, {1}) is not a position.", x, y);
        return;
    }
    _press = Press{state, QPointF(x, y)};
}

void Lever::movePointer(qreal x, qreal y)
{
    if (!_press) return;
    if (!_press->dragging) {
        // Only vertical travel counts: with a threshold of 10 and a press at y = 100, a move to
        // 107 may still become a tap and one to 90 begins a drag. The negated comparison also
        // turns away a NaN, which a plain less-than would let through.
        if (!(std::abs(y - _press->at.y()) >= _dragThreshold)) return;
        _press->dragging = true;
        // The drag begins where the pointer went down, not where it crossed the threshold, so the
        // distance already travelled counts in the dragTo that follows.
        beginDragAt(_press->at.x(), _press->at.y());
    }
    dragTo(x, y);
}

void Lever::releasePointer()
{
    if (!_press) return;
    // Copied and cleared before acting, so whatever the tap or the drag's end sets off finds no
    // press in progress.
    const Press press = *_press;
    _press.reset();
    if (press.dragging)
        endDrag();
    else
        tapPosition(press.state);
}

void Lever::cancelPointer()
{
    if (!_press) return;
    const bool dragging = _press->dragging;
    _press.reset();
    // A cancelled press that never became a drag moves nothing, unlike a release, which would
    // count as a tap.
    if (dragging) cancelDrag();
}

void Lever::beginDragAt(qreal x, qreal y)
{
    if (const auto pointer = PointerFromView(_frame, x, y)) common::RunInputHandler([&] { OnBeginDrag(*pointer); });
}

void Lever::dragTo(qreal x, qreal y)
{
    if (const auto pointer = PointerFromView(_frame, x, y)) common::RunInputHandler([&] { OnDrag(*pointer); });
}

void Lever::endDrag()
{
    common::RunInputHandler([&] { OnEndDrag(); });
}

void Lever::cancelDrag()
{
    common::RunInputHandler([&] { OnEndDrag(); });
}

}  // namespace toytrain::remotecontrol
