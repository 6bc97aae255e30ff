/*
 * Fills a one-button notice on waking and ties its lifetime to the train's link. The button and
 * the manager's TrainDisconnected event both end in Close, so the subscription made in Wake has to
 * be undone in OnDestroy.
 */
#include "ui/screens/MissingPackageScreen.h"

#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/TapSound.h"
#include "ui/screens/CatalogueRichText.h"

namespace toytrain::screens {

using link::TavoManager;
using localisation::InternationalizationManager;
using localisation::LocalizedStrings;

void MissingPackageScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonActive(true);
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] {
        navigation::PlayTapSound();
        Close();
    });
    using Texts = LocalizedStrings::MissingPackageScreen;
    _headline = QString::fromStdString(Texts::Headline);
    // The placeholder is put into the catalogue text first; the conversion then gets the finished
    // string together with the icon.
    const auto content = InternationalizationManager::GetStringFormat(Texts::Content.Key(), {IconPlaceholder});
    _content = QString::fromStdString(CatalogueRichText::ToQtRichText(content, CatalogueRichText::ParentalAreaIcon));
    emit textsChanged();
    if (auto* manager = TavoManager::Instance()) {
        // Removing before adding keeps a second Wake from subscribing Close twice.
        manager->TrainDisconnected.Remove(this, &MissingPackageScreen::Close);
        manager->TrainDisconnected.Add(this, &MissingPackageScreen::Close);
    }
}

void MissingPackageScreen::OnDestroy()
{
    // The event would otherwise keep a handler bound to a destroyed screen.
    if (auto* manager = TavoManager::Instance()) manager->TrainDisconnected.Remove(this, &MissingPackageScreen::Close);
}

void MissingPackageScreen::Close() { _navigator->RemoveScene(navigation::Scene::MissingPackage); }

}  // namespace toytrain::screens
