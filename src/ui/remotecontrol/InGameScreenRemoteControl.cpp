/*
 * Shows and hides the remote control, keeping the shown flag, the screen's transitions and the
 * toggle button's look in step. setIsShown changes the flag and plays the transition; the button's
 * look follows in a separate call, which the click handler makes afterwards.
 */
#include "ui/remotecontrol/InGameScreenRemoteControl.h"

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "ui/remotecontrol/IRemoteControlAnimations.h"
#include "ui/remotecontrol/SpeedControlView.h"

namespace toytrain::remotecontrol {

namespace {
// Looked up on each use, so it finds the transitions of the scenes loaded at that moment. The
// result is null, after a warning, when there are none, and callers have to check it.
IRemoteControlAnimations* Animations()
{
    auto* animations = engine::SceneManager::FindObjectOfType<IRemoteControlAnimations>();
    if (!animations) common::Log::Warning("No remote-control transitions in the loaded scenes.");
    return animations;
}
}  // namespace

void InGameScreenRemoteControl::Start()
{
    if (_speedControlView) _speedControlView->Wake();
    UpdateRemoteControlToggleButton();
}

void InGameScreenRemoteControl::OnEnable()
{
    if (_speedControlView) _speedControlView->Init();
}

void InGameScreenRemoteControl::setIsShown(bool isShown)
{
    // Without this check a repeated hide would stop the train again and replay the transition.
    if (isShown == _isShown) return;
    _isShown = isShown;
    emit isShownChanged();
    if (isShown) {
        if (auto* animations = Animations()) animations->ShowRemoteControl();
        return;
    }
    // Through the lever's event, which tells the engine to stop; a drag in progress ends.
    if (_speedControlView) _speedControlView->StopTrain();
    if (auto* animations = Animations()) animations->HideRemoteControl();
}

void InGameScreenRemoteControl::OnRemoteControlToggleButtonClicked()
{
    setIsShown(!_isShown);
    UpdateRemoteControlToggleButton();
}

void InGameScreenRemoteControl::UpdateRemoteControlToggleButton()
{
    if (_toggleButtonOpened == _isShown) return;
    _toggleButtonOpened = _isShown;
    emit toggleButtonChanged();
}

}  // namespace toytrain::remotecontrol
