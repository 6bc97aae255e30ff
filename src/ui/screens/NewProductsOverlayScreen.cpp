/*
 * Fills the texts of the new-products dialog and brings its three ways out, the two overlay
 * buttons and the back key, together in Close. The catalogue text goes through the formatter
 * first, with the icon placeholder as its argument, and then through the rich-text conversion
 * together with the icon.
 */
#include "ui/screens/NewProductsOverlayScreen.h"

#include "engine/Input.h"
#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "ui/screens/CatalogueRichText.h"

namespace toytrain::screens {

using localisation::InternationalizationManager;
using localisation::LocalizedStrings;

void NewProductsOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonCallback([this] { Close(true); });
    _overlay->SetCancelButtonCallback([this] { Close(false); });
}

void NewProductsOverlayScreen::Localize()
{
    using Texts = LocalizedStrings::NewProductsOverlayScreen;
    _headline = QString::fromStdString(Texts::Headline);
    const auto body = InternationalizationManager::GetStringFormat(Texts::Content.Key(), {IconPlaceholder});
    _body = QString::fromStdString(CatalogueRichText::ToQtRichText(body, CatalogueRichText::ParentalAreaIcon));
    emit textsChanged();
}

void NewProductsOverlayScreen::Update()
{
    if (engine::Input::BackKeyDown()) Close(true);
}

void NewProductsOverlayScreen::Close(bool confirmed)
{
    // The flag is set before anything else runs, so a back key after a button tap neither removes
    // the scene nor reports an outcome again.
    if (_closed) return;
    _closed = true;
    _navigator->RemoveScene(navigation::Scene::NewProductsOverlay);
    if (confirmed) {
        InvokeConfirm();
    } else {
        InvokeCancel();
    }
}

}  // namespace toytrain::screens
