/*
 * Runs the permission requests as a chain of callbacks: confirm asks for Bluetooth, that answer
 * asks for the microphone, and the second answer starts a short delay before navigating. Refusals
 * are logged and do not stop the chain. A stored flag decides where it ends.
 */
#include "ui/screens/PermissionsScreen.h"

#include "common/Log.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/HardwareUtils.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/Permissions.h"

namespace toytrain::screens {

using common::Log;
using link::Permissions;
using localisation::LocalizedStrings;
using navigation::Scene;
using preferences::HardwareUtils;
using preferences::PreferencesStore;

void PermissionsScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
}

void PermissionsScreen::Localize()
{
    using Texts = LocalizedStrings::PermissionsScreen;
    _headline = QString::fromStdString(Texts::Headline);
    const auto& content = HardwareUtils::IsAndroid() ? Texts::AndroidContent
                          : HardwareUtils::IsiOS()   ? Texts::IosContent
                                                     : Texts::FallbackContent;
    _content = QString::fromStdString(content);
    emit textsChanged();
}

void PermissionsScreen::OnConfirmClicked()
{
    // Nothing here turns the button on again, as the chain ends by leaving the screen.
    _overlay->ConfirmButton().SetInteractable(false);
    // The handler locks a weak handle, so an answer arriving after the screen's end is dropped and
    // the chain stops there.
    Permissions::RequestBluetoothPermission([self = _self.Get()](bool granted) {
        if (auto* screen = self.Lock()) screen->OnBluetoothAnswered(granted);
    });
}

void PermissionsScreen::OnBluetoothAnswered(bool granted)
{
    if (granted) {
        Log::Info("Bluetooth permissions granted");
    } else {
        Log::Info("Bluetooth permissions not granted");
    }
    // Asked from within the Bluetooth answer, so the two requests run one after the other.
    Permissions::RequestMicrophonePermission([self = _self.Get()](bool microphoneGranted) {
        if (auto* screen = self.Lock()) screen->OnMicrophoneAnswered(microphoneGranted);
    });
}

void PermissionsScreen::OnMicrophoneAnswered(bool granted)
{
    if (granted) {
        Log::Info("Microphone permissions granted");
    } else {
        Log::Info("Microphone permissions not granted");
    }
    StartTask(NavigateAfterDelay());
}

engine::Task PermissionsScreen::NavigateAfterDelay()
{
    co_await engine::WaitForSeconds(NavigateDelaySeconds);
    Navigate();
}

void PermissionsScreen::Navigate()
{
    // On a first run the flag is unset: it is set below and the product information replaces this
    // scene. On later runs the main menu loads directly.
    if (PreferencesStore::HasSeenTrainRequired()) {
        _navigator->LoadScene(Scene::MainMenu);
        return;
    }
    PreferencesStore::SetHasSeenTrainRequired();
    _navigator->ReplaceScene(Scene::Permissions, Scene::ProductInfo);
}

}  // namespace toytrain::screens
