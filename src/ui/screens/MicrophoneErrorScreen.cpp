/*
 * Wires a one-button notice to the overlay and fills its texts. A tap on the button plays the
 * sound, raises `Confirm` and then asks the navigator to remove the scene, so listeners run before
 * the removal is requested.
 */
#include "ui/screens/MicrophoneErrorScreen.h"

#include "localisation/LocalizedStrings.h"
#include "ui/navigation/TapSound.h"

namespace toytrain::screens {

using localisation::LocalizedStrings;

void MicrophoneErrorScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
}

void MicrophoneErrorScreen::Localize()
{
    _headline = QString::fromStdString(LocalizedStrings::MicrophoneErrorScreen::Headline);
    _content = QString::fromStdString(LocalizedStrings::MicrophoneErrorScreen::Content);
    emit textsChanged();
}

void MicrophoneErrorScreen::OnConfirmClicked()
{
    navigation::PlayTapSound();
    InvokeConfirm();
    _navigator->RemoveScene(navigation::Scene::MicrophoneError);
}

}  // namespace toytrain::screens
