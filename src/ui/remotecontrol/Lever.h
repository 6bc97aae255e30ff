#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantList>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/TaskRunner.h"
#include "engine/Tweens.h"
#include "ui/remotecontrol/DragHandler.h"
#include "ui/remotecontrol/IDraggableLever.h"
#include "ui/remotecontrol/LeverAnimation.h"
#include "ui/remotecontrol/StateScreenRegions.h"
#include "ui/remotecontrol/ViewFrame.h"

namespace toytrain::remotecontrol {

/// The nine-position speed lever: tap a position and the handle glides there, or drag the
/// handle and the state follows the nearest position. Every change of state except the silent
/// setter raises `LeverStateChanged`. The view reports pointers and places the handle in its
/// own coordinates (y down); the lever works in its frame (y up) and converts at the edge.
class Lever : public QObject, public engine::Component, public IDraggableLever {
    Q_OBJECT
    /// The `LeverState` value, 0 (`Forward4`) to 8 (`Backward4`).
    Q_PROPERTY(int state READ state NOTIFY stateChanged)
    /// The handle's centre in view coordinates.
    Q_PROPERTY(QPointF handlePosition READ handlePosition NOTIFY handlePositionChanged)
    Q_PROPERTY(bool arrowUpGlow READ arrowUpGlow NOTIFY arrowsChanged)
    Q_PROPERTY(bool arrowDownGlow READ arrowDownGlow NOTIFY arrowsChanged)
    /// False while the handle glides or input is blocked: taps and drag steps are ignored.
    Q_PROPERTY(bool interactable READ interactable NOTIFY interactableChanged)
    /// True while the lever takes no input at all (no train to drive).
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY interactableChanged)
    /// The size of the lever's frame (the item the handle and the tap targets sit in).
    Q_PROPERTY(QSizeF frameSize READ frameSize WRITE setFrameSize NOTIFY layoutChanged)
    /// The tap target of each state, as a QRectF in view coordinates, indexed by state.
    Q_PROPERTY(QVariantList stateRects READ stateRects NOTIFY layoutChanged)
    /// The `LeverState` value of neutral; positions before it go forward, after it backward.
    Q_PROPERTY(int neutralState READ neutralState CONSTANT)
    /// How far, in view coordinates, a pressed finger moves up or down before the press becomes a
    /// drag (the platform's drag distance).
    Q_PROPERTY(qreal dragThreshold READ dragThreshold WRITE setDragThreshold NOTIFY dragThresholdChanged)

public:
    /// Seconds of the glide after a tap on a position.
    static constexpr float TapGlideSeconds = 0.5f;

    /// The curve every glide uses; `Wake` sets it from the lever's own.
    static engine::Ease& AnimationCurve();

    explicit Lever(StateScreenRegions regions = {}, engine::Ease animationCurve = engine::Ease::InOutSine);
    ~Lever() override;

    /// Raised with the lever and the new state.
    common::Event<Lever*, LeverState> LeverStateChanged;

    void Wake();
    /// Lays out the regions, then one frame later puts the handle on the state, arrows dark.
    void InitializeHandlePosition();

    /// Ends a glide first, so that no glide can set its state after this one.
    void SetState(LeverState state) override;
    /// Like `SetState`, without the event.
    void SetStateWithoutRaisingEvent(LeverState state);
    void AnimateToState(LeverState state, float durationSeconds) override;
    LeverState CurrentState() const override { return _currentState; }
    bool Interactable() const override { return !_currentAnimation && !_inputBlocked; }
    /// While blocked, taps and drags are refused; blocking ends a drag in progress, with no snap.
    void SetInputBlocked(bool blocked);

    const StateScreenRegions& Regions() const { return _regions; }
    /// The handle's position in the lever's frame.
    engine::Vector2 HandleImageTransform() const { return _handlePosition; }
    void SetHandlePosition(engine::Vector2 position);
    bool IsDragging() const { return _dragHandler.IsDragging(); }
    const LeverAnimation* CurrentAnimation() const { return _currentAnimation.get(); }

    /// Sizes the frame and lays out the regions in it; an idle handle keeps to its state.
    void SetFrameSize(float width, float height);
    const ViewFrame& Frame() const { return _frame; }

    /// A tap on the position of `toState`: glides there when interactable.
    void OnLeverStateInput(LeverState toState);
    /// Pointer notifications in the lever's frame.
    void OnBeginDrag(engine::Vector2 pointer) { _dragHandler.OnBeginDrag(pointer); }
    void OnDrag(engine::Vector2 pointer) { _dragHandler.OnDrag(pointer); }
    void OnEndDrag() { _dragHandler.OnEndDrag(); }

    int state() const { return static_cast<int>(_currentState); }
    QPointF handlePosition() const;
    bool arrowUpGlow() const { return _arrowUpGlow; }
    bool arrowDownGlow() const { return _arrowDownGlow; }
    bool interactable() const { return Interactable(); }
    bool inputBlocked() const { return _inputBlocked; }
    QSizeF frameSize() const { return {_frame.Width(), _frame.Height()}; }
    void setFrameSize(const QSizeF& size);
    QVariantList stateRects() const;
    static int neutralState() { return static_cast<int>(LeverState::Neutral); }
    qreal dragThreshold() const { return _dragThreshold; }
    void setDragThreshold(qreal distance);

    /// A tap on the position of the state (0 to 8).
    Q_INVOKABLE void tapPosition(int state);
    /// The finger on a position, in view coordinates: a release without moving past the drag
    /// threshold is a tap on that position; a move past it starts a drag from the press.
    Q_INVOKABLE void pressPosition(int state, qreal x, qreal y);
    Q_INVOKABLE void movePointer(qreal x, qreal y);
    Q_INVOKABLE void releasePointer();
    /// The view lost the grab of the press: a drag ends like a release, a tap is dropped.
    Q_INVOKABLE void cancelPointer();
    /// Pointer positions in view coordinates.
    Q_INVOKABLE void beginDragAt(qreal x, qreal y);
    Q_INVOKABLE void dragTo(qreal x, qreal y);
    Q_INVOKABLE void endDrag();
    /// The view lost the grab (cancelled, covered, hidden): ends the drag like a release.
    Q_INVOKABLE void cancelDrag();

    void OnDestroy() override;

signals:
    void stateChanged();
    void handlePositionChanged();
    void arrowsChanged();
    void interactableChanged();
    /// The frame's size or the regions in it changed.
    void layoutChanged();
    void dragThresholdChanged();

private:
    void ApplyState(LeverState state, bool raiseEvent);
    void OnLeverAnimationComplete(LeverState toState);
    /// Stops a glide and its end at once; the lever is interactable again.
    void EndGlide();
    void UpdateArrows(LeverState state);
    void SetArrows(bool up, bool down);
    engine::Task PlaceHandleAfterAFrame();
    engine::Task ClearAnimationAfterAFrame();

    StateScreenRegions _regions;
    engine::Ease _animationCurve;
    DragHandler _dragHandler;
    ViewFrame _frame{0, 0};
    engine::Vector2 _handlePosition;
    bool _arrowUpGlow = false;
    bool _arrowDownGlow = false;
    LeverState _currentState = LeverState::Neutral;
    std::unique_ptr<LeverAnimation> _currentAnimation;
    bool _inputBlocked = false;
    /// Clears the finished glide one frame after its end.
    std::optional<engine::TaskHandle> _glideEnd;
    /// A press on a position, from the press to its release.
    struct Press {
        int state;
        QPointF at;
        bool dragging = false;
    };
    std::optional<Press> _press;
    qreal _dragThreshold = 10;
};

}  // namespace toytrain::remotecontrol
