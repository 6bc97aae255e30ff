/*
 * Wires the five option buttons once in the constructor, then fills in their texts in Localize.
 * The two page options go through ShowPage and the two train options through AskToConfirm; both
 * open a dialog over this screen and hold a flag that blocks a second one. A train action is not
 * run here: it is stored as pending before the dialog opens, kept on confirm and cleared on
 * cancel. Dialog callbacks reach the screen through a weak reference, since they may run after it
 * is gone.
 */
#include "ui/screens/ParentalScreen.h"

#include "common/Log.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/PreferencesStore.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/OverlayDialog.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/navigation/TapSound.h"
#include "ui/screens/ExternalLinks.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PageOverlayScreen.h"

namespace toytrain::screens {

using common::TrainConnectAction;
using localisation::InternationalizationManager;
using localisation::LocalizedStrings;
using navigation::PendingTrainAction;
using navigation::PlayTapSound;
using navigation::Scene;
using preferences::PreferencesStore;

ParentalScreen::ParentalScreen(navigation::Overlay* overlay) : _overlay(overlay)
{
    _imprintAndPrivacyButton.OnClick.Add(this, &ParentalScreen::OnImprintClicked);
    _helpButton.OnClick.Add(this, &ParentalScreen::OnHelpClicked);
    _factoryResetButton.OnClick.Add(this, &ParentalScreen::OnFactoryResetClicked);
    _updateTrainButton.OnClick.Add(this, &ParentalScreen::OnUpdateTrainClicked);
    _productInfoButton.OnClick.Add(this, &ParentalScreen::OnProductInfoClicked);
    _imprintAndPrivacyButton.SetIcon(PrivacyIcon);
    _helpButton.SetIcon(HelpIcon);
    _factoryResetButton.SetIcon(FactoryResetIcon);
    _updateTrainButton.SetIcon(UpdateTrainIcon);
    _productInfoButton.SetIcon(ProductInfoIcon);
}

void ParentalScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonActive(false);
    _overlay->SetCancelButtonCallback([this] { OnCancelClicked(); });
    // The link icon is on by default; these two options open a confirmation instead of a page, so
    // it is turned off for them.
    _factoryResetButton.SetIsShowingLinkIcon(false);
    _updateTrainButton.SetIsShowingLinkIcon(false);
    // Read before the next call records the visit as seen; in the other order the marker could
    // already be gone on the visit that should show it.
    _newProductsMarkerVisible = PreferencesStore::NewProductsAvailable();
    PreferencesStore::OnHasSeenTrainUpdates();
}

void ParentalScreen::Localize()
{
    using Texts = LocalizedStrings::ParentalScreen;
    _headline = QString::fromStdString(Texts::Headline);
    _imprintAndPrivacyButton.SetText(Texts::ImprintButton);
    _helpButton.SetText(Texts::HelpButton);
    _factoryResetButton.SetText(Texts::ResetButton);
    _updateTrainButton.SetText(Texts::UpdateTrainButton);
    _productInfoButton.SetText(Texts::ProductInfoButton);
    emit textsChanged();
}

void ParentalScreen::OnImprintClicked()
{
    PlayTapSound();
    // The language is read at the tap, so the page follows the current setting.
    ShowPage(ExternalLinks::GetLocalizedImprintPage(InternationalizationManager::Language()),
             LocalizedStrings::ParentalScreen::ImprintButton);
}

void ParentalScreen::OnHelpClicked()
{
    PlayTapSound();
    ShowPage(ExternalLinks::GetLocalizedHelpPage(InternationalizationManager::Language()), LocalizedStrings::ParentalScreen::HelpButton);
}

void ParentalScreen::ShowPage(std::string page, std::string fallbackHeadline)
{
    if (_isPageShown) return;
    _isPageShown = true;
    // The request is placed before the dialog is started, so the page and its fallback headline
    // are set by the time the page scene loads.
    PageOverlayScreen::Request(std::move(page), std::move(fallbackHeadline));
    // Passed for both outcomes below, so the flag is released however the page closes; otherwise
    // both page options would stay dead.
    const auto onClosed = [self = _self.Get()] {
        if (auto* screen = self.Lock()) screen->_isPageShown = false;
    };
    StartTask(navigation::OverlayDialog(Scene::Page, onClosed, onClosed).Show());
}

void ParentalScreen::OnFactoryResetClicked()
{
    PlayTapSound();
    AskToConfirm(TrainConnectAction::FactoryReset);
}

void ParentalScreen::OnUpdateTrainClicked()
{
    PlayTapSound();
    AskToConfirm(TrainConnectAction::TransmitNewContent);
}

void ParentalScreen::AskToConfirm(TrainConnectAction action)
{
    if (_isConfirmationShown) return;
    _isConfirmationShown = true;
    // Stored before the dialog opens, because confirming just loads the loading scene and hands
    // over no action of its own.
    PendingTrainAction::Set(action);
    // Confirming loads the loading screen, which drops this screen with everything else.
    const auto onConfirm = [] { navigation::Navigator().LoadScene(Scene::Loading); };
    const auto onCancel = [self = _self.Get()] {
        if (auto* screen = self.Lock()) screen->OnConfirmationCancelled();
    };
    StartTask(navigation::OverlayDialog(Scene::ConfirmationOverlay, onConfirm, onCancel).Show());
}

void ParentalScreen::OnConfirmationCancelled()
{
    // Without this, the declined action would stay pending and a later connection could still run
    // it.
    PendingTrainAction::Clear();
    _isConfirmationShown = false;
}

void ParentalScreen::OnProductInfoClicked()
{
    // The details are opened by the main menu's own handler, so this option depends on that screen
    // being loaded beneath this one; without it the tap is only logged.
    if (auto* menu = engine::SceneManager::FindObjectOfType<MainMenuScreen>()) {
        menu->OnInfoButtonClicked();
        return;
    }
    common::Log::Error("The product details open from the main menu, which is not loaded.");
}

void ParentalScreen::OnCancelClicked()
{
    PlayTapSound();
    _navigator->RemoveScene(Scene::Parental);
    // The menu may be absent, hence the check; its bubble is refreshed because opening this screen
    // changed what counts as seen.
    if (auto* menu = engine::SceneManager::FindObjectOfType<MainMenuScreen>()) menu->UpdateNewProductsBubble();
}

bool ParentalScreen::IsTopmost() const
{
    const int count = engine::SceneManager::SceneCount();
    // With three scenes loaded, the one at index 2 must be this screen's own. With none loaded the
    // count test fails first, so index -1 is never asked for.
    return count > 0 && engine::SceneManager::GetSceneAt(count - 1) == GetScene();
}

void ParentalScreen::Update()
{
    if (!engine::Input::BackKeyDown()) return;
    // The back key closes the topmost dialog only: a dialog over this screen takes it itself.
    if (_isConfirmationShown || _navigator->IsSceneLoaded(Scene::ConfirmationOverlay) || !IsTopmost()) return;
    _navigator->RemoveScene(Scene::Parental);
}

}  // namespace toytrain::screens
