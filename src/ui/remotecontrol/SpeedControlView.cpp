/*
 * Connects the speed lever to the train and the speed display, and slides the panel in and out.
 * After `Wake` has subscribed, a lever change that raises its event reaches the communicator and
 * then the display; the silent setter updates the display itself and sends nothing. The link's
 * state decides whether the lever takes input. Both slide directions run through `ShowSlide`,
 * whose last step settles `_active` and `_interactable`.
 */
#include "ui/remotecontrol/SpeedControlView.h"

#include "common/InputBoundary.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "engine/Task.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/SpeedDisplay.h"

namespace toytrain::remotecontrol {

SpeedControlView::SpeedControlView(Lever* lever, SpeedDisplay* speedDisplay, engine::Ease panelOpeningAnimation,
                                   engine::Ease panelClosingAnimation)
    : _lever(lever),
      _speedDisplay(speedDisplay),
      _panelOpeningAnimation(panelOpeningAnimation),
      _panelClosingAnimation(panelClosingAnimation)
{
}

void SpeedControlView::Wake()
{
    SetVisible(true);
    _lever->Wake();
    _lever->SetInputBlocked(!_trainConnected);
    // Removing first keeps a repeated `Wake` from subscribing twice, which would send each speed
    // twice.
    _lever->LeverStateChanged.Remove(this, &SpeedControlView::OnLeverStateChanged);
    _lever->LeverStateChanged.Add(this, &SpeedControlView::OnLeverStateChanged);
}

void SpeedControlView::Init() { StartTask(InitializeLeverAfterAFrame()); }

engine::Task SpeedControlView::InitializeLeverAfterAFrame()
{
    // The lever waits one more frame of its own between laying out its regions and placing the
    // handle.
    co_await engine::NextFrame{};
    _lever->InitializeHandlePosition();
}

void SpeedControlView::OnLeverStateChanged(Lever*, LeverState state)
{
    if (auto* communicator = engine::SceneManager::FindObjectOfType<InGameCommunicator>()) {
        communicator->SendSpeedToTrain(state);
    } else {
        common::Log::Warning("No InGameCommunicator to send the lever state {0} to.", state);
    }
    // The display follows the lever even when there is no communicator to send to.
    _speedDisplay->UpdateDisplay(state);
}

void SpeedControlView::SetLeverState(LeverState state) { _lever->SetState(state); }

void SpeedControlView::SetLeverStateWithoutRaisingEvent(LeverState state)
{
    _lever->SetStateWithoutRaisingEvent(state);
    _speedDisplay->UpdateDisplay(state);
}

void SpeedControlView::StopTrain()
{
    // A drag still held would move the lever off neutral again with its next step.
    _lever->OnEndDrag();
    // Set with the event, so that the change to neutral is also sent to the train, unlike in
    // `OnLinkLost`.
    _lever->SetState(LeverState::Neutral);
}

void SpeedControlView::OnLinkLost()
{
    _trainConnected = false;
    // Blocking comes first because it ends a drag in progress, which could otherwise move the
    // lever off neutral again.
    _lever->SetInputBlocked(true);
    SetLeverStateWithoutRaisingEvent(LeverState::Neutral);
}

void SpeedControlView::OnTrainConnected()
{
    _trainConnected = true;
    _lever->SetInputBlocked(false);
}

void SpeedControlView::SetTrainBusy(bool busy)
{
    if (_trainBusy == busy) return;
    _trainBusy = busy;
    emit trainBusyChanged();
}

void SpeedControlView::ToggleVisibility() { AnimateVisible(!_active); }

void SpeedControlView::AnimateVisible(bool visible)
{
    // Hiding refuses input from the start of the slide; showing allows it only at the end, through
    // `SetVisible`.
    if (!visible) SetInteractable(false);
    // The panel counts as active during both slides, so that it can be seen moving; hiding clears
    // the flag only at the last step.
    if (!_active) {
        _active = true;
        emit visibilityChanged();
    }
    // A slide replaces one still running, which would otherwise fight it to the end.
    engine::Tweens::Kill(_slide);
    engine::TweenSpec slide;
    slide.durationSeconds = SlideSeconds;
    slide.onUpdate = [this, visible](float p) { ShowSlide(visible, p); };
    _slide = engine::Tweens::Run(std::move(slide));
}

void SpeedControlView::ShowSlide(bool visible, float p)
{
    // Hiding runs `t` from 1 down to 0: at `p` 0.25, `t` is 0.75. The vignette fades evenly with
    // `t`, while the panel's offset follows the curve, from `PanelHiddenX` at 0 to no offset at 1.
    const float t = visible ? p : 1 - p;
    const float c = engine::Evaluate(visible ? _panelOpeningAnimation : _panelClosingAnimation, t);
    _vignetteAlpha = VignetteShownAlpha * t;
    _panelX = PanelHiddenX * (1 - c);
    emit slideChanged();
    // Only the step with `p` exactly 1 settles the visibility, so a slide killed earlier leaves
    // that to its replacement.
    if (p == 1.0f) SetVisible(visible);
}

void SpeedControlView::SetVisible(bool visible)
{
    // Must come before the early return: after an opening slide `_active` is already true, and
    // input would otherwise stay off.
    SetInteractable(visible);
    if (_active == visible) return;
    _active = visible;
    emit visibilityChanged();
}

void SpeedControlView::SetInteractable(bool interactable)
{
    if (_interactable == interactable) return;
    _interactable = interactable;
    // Blocked input never reports the end of a drag in progress: end it here.
    if (!interactable) _lever->OnEndDrag();
    emit visibilityChanged();
}

void SpeedControlView::OnDestroy()
{
    // The slide's update callback captures `this`, so it must not outlive the view.
    engine::Tweens::Kill(_slide);
    _lever->LeverStateChanged.Remove(this, &SpeedControlView::OnLeverStateChanged);
}

void SpeedControlView::hideView() { common::RunInputHandler([this] { AnimateVisible(false); }); }

void SpeedControlView::toggleVisibility() { common::RunInputHandler([this] { ToggleVisibility(); }); }

}  // namespace toytrain::remotecontrol
