/*
 * Tells a failed connection from a lost one and adapts the dialog to it. Wake must run before
 * Localize, because it sets the flag that selects the texts.
 */
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"

#include "localisation/LocalizedStrings.h"
#include "ui/navigation/PendingTrainAction.h"

namespace toytrain::screens {

using localisation::LocalizedStrings;
using navigation::Scene;

EngineConnectionErrorOverlayScreen::EngineConnectionErrorOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay)
{
    _cornerHomeButton.OnClick.Add(this, &EngineConnectionErrorOverlayScreen::OnHomeButtonClicked);
}

void EngineConnectionErrorOverlayScreen::Wake()
{
    // Read once and kept, so the texts, the home button and the confirm button's look agree even
    // if the play screen is unloaded later.
    _isDisconnectError = _navigator->IsSceneLoaded(Scene::InGame);
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
    if (_isDisconnectError) _cornerHomeButton.SetActive(false);
}

void EngineConnectionErrorOverlayScreen::Localize()
{
    using Texts = LocalizedStrings::EngineConnectionErrorOverlayScreen;
    if (_isDisconnectError) {
        _headline = QString::fromStdString(Texts::Disconnect::Headline);
        _content = QString::fromStdString(Texts::Disconnect::Content);
    } else {
        _headline = QString::fromStdString(Texts::Connect::Headline);
        _content = QString::fromStdString(Texts::Connect::Content);
    }
    emit textsChanged();
}

void EngineConnectionErrorOverlayScreen::OnConfirmClicked()
{
    ConfirmClicked();
    _navigator->RemoveScene(Scene::EngineError);
}

void EngineConnectionErrorOverlayScreen::OnHomeButtonClicked()
{
    // Cleared before the cancel goes out, so whatever reacts to it no longer finds a pending
    // action. The confirm handler leaves the action alone.
    navigation::PendingTrainAction::Clear();
    CancelClicked();
}

}  // namespace toytrain::screens
