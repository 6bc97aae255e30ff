/*
 * Fills a two-button dialog from the pending train action and reduces its buttons and the back key
 * to one answer. Wake ties the buttons to the two click handlers, and Localize picks the texts and
 * tells the view through one signal. Each handler first claims the answer, then plays the tap
 * sound, runs its callback and removes the scene.
 */
#include "ui/screens/ConfirmationOverlayScreen.h"

#include "common/Log.h"
#include "engine/Input.h"
#include "localisation/LocalizedStrings.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/navigation/TapSound.h"
#include "ui/soundselection/ToyPictures.h"

namespace toytrain::screens {

using common::TrainConnectAction;
using localisation::LocalizedStrings;
using navigation::Scene;

QStringList ConfirmationOverlayScreen::newProductsPictures()
{
    using SoundTarget = soundselection::ToyPictures::SoundTarget;
    QStringList pictures;
    for (const SoundTarget toy : {SoundTarget::MoonlitStation, SoundTarget::DuskTunnel}) {
        pictures.append(QString::fromStdString(soundselection::ToyPictures::NameOf(toy)));
    }
    return pictures;
}

void ConfirmationOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
    _overlay->SetCancelButtonCallback([this] { OnCancelClicked(); });
}

void ConfirmationOverlayScreen::Localize()
{
    using Texts = LocalizedStrings::ConfirmationOverlayScreen;
    const auto action = navigation::PendingTrainAction::Get();
    // All three properties share textsChanged, so this flag has to be set before the emit below,
    // as the texts are.
    _newProductsImagesVisible = action == TrainConnectAction::TransmitNewContent;
    switch (action) {
    case TrainConnectAction::TransmitNewContent:
        _headline = QString::fromStdString(Texts::TransmitNewContent::Headline);
        _content = QString::fromStdString(Texts::TransmitNewContent::Content);
        break;
    case TrainConnectAction::FactoryReset:
        _headline = QString::fromStdString(Texts::FactoryReset::Headline);
        _content = QString::fromStdString(Texts::FactoryReset::Content);
        break;
    case TrainConnectAction::None:
        common::Log::Error("{0} can only show for {1} or {2}.", "ConfirmationOverlayScreen",
                           common::ToString(TrainConnectAction::FactoryReset),
                           common::ToString(TrainConnectAction::TransmitNewContent));
        // Empties texts left by an earlier call; the signal still goes out, so the view drops them
        // too.
        _headline.clear();
        _content.clear();
        break;
    }
    emit textsChanged();
}

bool ConfirmationOverlayScreen::TakeAnswer()
{
    // The latch is not reset in this class, so a second tap, or the back key after a tap, ends
    // here.
    if (_answered) return false;
    _answered = true;
    return true;
}

void ConfirmationOverlayScreen::OnConfirmClicked()
{
    if (!TakeAnswer()) return;
    navigation::PlayTapSound();
    InvokeConfirm();
    _navigator->RemoveScene(Scene::ConfirmationOverlay);
}

void ConfirmationOverlayScreen::OnCancelClicked()
{
    if (!TakeAnswer()) return;
    navigation::PlayTapSound();
    InvokeCancel();
    _navigator->RemoveScene(Scene::ConfirmationOverlay);
}

void ConfirmationOverlayScreen::Update()
{
    // Taking the cancel button's handler puts the key under the same latch as the taps.
    if (engine::Input::BackKeyDown()) OnCancelClicked();
}

}  // namespace toytrain::screens
