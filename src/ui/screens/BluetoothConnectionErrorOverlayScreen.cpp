/*
 * Shows why Bluetooth failed and passes on the user's answer. Wake ties the overlay's confirm
 * button to this screen, Localize chooses the texts, and the answers leave through the inherited
 * ConfirmClicked and CancelClicked.
 */
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"

#include "localisation/LocalizedStrings.h"
#include "preferences/HardwareUtils.h"

namespace toytrain::screens {

using localisation::LocalizedString;
using localisation::LocalizedStrings;
using navigation::Scene;
using preferences::HardwareUtils;

namespace {
// Works for both text groups because each has the same three members. A platform that is neither
// Android nor iOS, such as a desktop, gets FallbackContent.
template <typename Texts>
const LocalizedString& ContentOfThisPlatform()
{
    if (HardwareUtils::IsAndroid()) return Texts::AndroidContent;
    if (HardwareUtils::IsiOS()) return Texts::IosContent;
    return Texts::FallbackContent;
}
}  // namespace

BluetoothConnectionErrorOverlayScreen::BluetoothConnectionErrorOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay)
{
    _homeButton.OnClick.Add(this, &BluetoothConnectionErrorOverlayScreen::OnHomeButtonClicked);
}

void BluetoothConnectionErrorOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
}

void BluetoothConnectionErrorOverlayScreen::Localize()
{
    using Texts = LocalizedStrings::BluetoothConnectionErrorOverlayScreen;
    // The loaded scenes are asked on every call, so a later Localize can switch between the
    // Disconnect and Connect texts.
    if (_navigator->IsSceneLoaded(Scene::InGame)) {
        _headline = QString::fromStdString(Texts::Disconnect::Headline);
        _content = QString::fromStdString(ContentOfThisPlatform<Texts::Disconnect>());
    } else {
        _headline = QString::fromStdString(Texts::Connect::Headline);
        _content = QString::fromStdString(ContentOfThisPlatform<Texts::Connect>());
    }
    emit textsChanged();
}

void BluetoothConnectionErrorOverlayScreen::OnConfirmClicked()
{
    ConfirmClicked();
    // Confirming closes the dialog here, whereas the home button's handler only calls
    // CancelClicked.
    _navigator->RemoveScene(Scene::BluetoothError);
}

}  // namespace toytrain::screens
