/*
 * Runs the gate by polling: a press stores a real-time stamp, Update compares it with the clock,
 * and a long enough hold turns the light green and starts the task that opens the parental screen.
 * Press, release and Update share the pressed flag, so letting go early ends the attempt and the
 * next press counts from zero. The cancel button and the back key close the gate through the same
 * method.
 */
#include "ui/screens/ParentalCheckOverlayScreen.h"

#include "common/InputBoundary.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "localisation/LocalizedStrings.h"
#include "ui/navigation/TapSound.h"

namespace toytrain::screens {

using engine::Time;
using localisation::LocalizedStrings;
using navigation::Scene;

void ParentalCheckOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonActive(false);
    _overlay->SetCancelButtonCallback([this] { OnCancelClicked(); });
    ShowGreen(false);
}

void ParentalCheckOverlayScreen::Localize()
{
    _headline = QString::fromStdString(LocalizedStrings::ParentalCheckOverlayScreen::Headline);
    _content = QString::fromStdString(LocalizedStrings::ParentalCheckOverlayScreen::Content);
    emit textsChanged();
}

void ParentalCheckOverlayScreen::signalLightPressed()
{
    common::RunInputHandler([this] {
        _timeStampSignalLightPressed = Time::realtimeSinceStartup();
        _isPressed = true;
    });
}

void ParentalCheckOverlayScreen::signalLightReleased()
{
    // A completed hold has already cleared the flag in Update, so letting go of a green light
    // plays no sound.
    if (!_isPressed) return;
    _isPressed = false;
    common::RunInputHandler([] { navigation::PlayTapSound(); });
}

void ParentalCheckOverlayScreen::OnCancelClicked()
{
    navigation::PlayTapSound();
    CancelAndClose();
}

void ParentalCheckOverlayScreen::CancelAndClose()
{
    // The delay runs on this screen's own runner; stopping it here also covers a delay that
    // would end in this very frame, before the removal takes effect.
    StopAllTasks();
    InvokeCancel();
    _navigator->RemoveScene(Scene::ParentalCheck);
}

void ParentalCheckOverlayScreen::Update()
{
    if (engine::Input::BackKeyDown()) CancelAndClose();
    if (!_isPressed) return;
    // Pressed at 10.0, the light stays red at 11.9 (1.9 < 2.0) and turns green at 12.0.
    if (Time::realtimeSinceStartup() - _timeStampSignalLightPressed < HoldSeconds) return;
    // Clearing the flag keeps a finger that stays down from starting another task in the next
    // frame.
    _isPressed = false;
    ShowGreen(true);
    StartTask(ConfirmAfterGreenDelay());
}

engine::Task ParentalCheckOverlayScreen::ConfirmAfterGreenDelay()
{
    co_await engine::WaitForSeconds(GreenDelaySeconds);
    InvokeConfirm();
    _navigator->ReplaceScene(Scene::ParentalCheck, Scene::Parental);
}

void ParentalCheckOverlayScreen::ShowGreen(bool green)
{
    if (green == _signalLightGreen) return;
    _signalLightGreen = green;
    emit signalLightGreenChanged();
}

}  // namespace toytrain::screens
