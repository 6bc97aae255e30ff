#pragma once

#include <QObject>

#include "engine/Component.h"
#include "engine/Tweens.h"
#include "ui/remotecontrol/LeverState.h"

namespace toytrain::remotecontrol {

class Lever;
class SpeedDisplay;

/// The panel of the speed lever and its read-out, sliding in from the right over a vignette.
/// It links the lever to the engine: every change of the lever's state is sent through the
/// play screen's `InGameCommunicator` and shown on the read-out. So that the lever never shows
/// what the engine was not told, it takes no input while no train is connected (it starts so,
/// and stands at neutral from the loss of a link to the next connection), and it shows when the
/// train is busy playing a new sound and holds speed changes back.
class SpeedControlView : public QObject, public engine::Component {
    Q_OBJECT
    /// Whether the panel is there at all (it stays while it slides out).
    Q_PROPERTY(bool active READ active NOTIFY visibilityChanged)
    /// Whether the panel takes input.
    Q_PROPERTY(bool interactable READ interactable NOTIFY visibilityChanged)
    /// The panel's x offset from its shown place, in view units (y does not move).
    Q_PROPERTY(qreal panelX READ panelX NOTIFY slideChanged)
    /// The vignette is black with this alpha.
    Q_PROPERTY(qreal vignetteAlpha READ vignetteAlpha NOTIFY slideChanged)
    /// True while the train plays its new sound and speed changes wait for it.
    Q_PROPERTY(bool trainBusy READ trainBusy NOTIFY trainBusyChanged)

public:
    /// Seconds of a slide in or out.
    static constexpr float SlideSeconds = 0.5f;
    /// The vignette's alpha when it is fully shown.
    static constexpr float VignetteShownAlpha = 0.65f;
    /// The panel's x when hidden; shown is 0.
    static constexpr float PanelHiddenX = 880.0f;

    SpeedControlView(Lever* lever, SpeedDisplay* speedDisplay, engine::Ease panelOpeningAnimation = engine::Ease::OutQuad,
                     engine::Ease panelClosingAnimation = engine::Ease::InQuad);

    /// Shows the panel at once, wakes the lever and listens to its state.
    void Wake();
    /// One frame later, puts the lever's handle in place.
    void Init();
    /// The lever's `SetState`: the state is sent when it differs.
    void SetLeverState(LeverState state);
    /// Lever and read-out show the state; nothing is sent.
    void SetLeverStateWithoutRaisingEvent(LeverState state);
    /// Ends a drag and sets the lever to neutral, which tells the engine to stop.
    void StopTrain();
    /// The link is down: a drag or glide ends, lever and read-out go to neutral without sending,
    /// and the lever takes no input until `OnTrainConnected`.
    void OnLinkLost();
    /// A train is connected: the lever takes input.
    void OnTrainConnected();
    /// Whether speed changes wait while the train plays a new sound.
    void SetTrainBusy(bool busy);

    /// Slides in when inactive, out when active.
    void ToggleVisibility();
    void AnimateVisible(bool visible);
    void SetVisible(bool visible);

    void OnDestroy() override;

    bool active() const { return _active; }
    bool interactable() const { return _interactable; }
    qreal panelX() const { return _panelX; }
    qreal vignetteAlpha() const { return _vignetteAlpha; }
    bool trainBusy() const { return _trainBusy; }

    /// The hide button.
    Q_INVOKABLE void hideView();
    Q_INVOKABLE void toggleVisibility();

signals:
    void visibilityChanged();
    void slideChanged();
    void trainBusyChanged();

private:
    void OnLeverStateChanged(Lever* sender, LeverState state);
    engine::Task InitializeLeverAfterAFrame();
    void SetInteractable(bool interactable);
    void ShowSlide(bool visible, float p);

    Lever* _lever;
    SpeedDisplay* _speedDisplay;
    engine::Ease _panelOpeningAnimation;
    engine::Ease _panelClosingAnimation;
    bool _active = false;
    bool _interactable = false;
    float _panelX = 0;
    float _vignetteAlpha = VignetteShownAlpha;
    engine::TweenId _slide = 0;
    bool _trainConnected = false;
    bool _trainBusy = false;
};

}  // namespace toytrain::remotecontrol
