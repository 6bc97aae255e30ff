/*
 * Lays out and closes the detailed product text. The button and the back key share
 * OnConfirmClicked, which acts once and reports `Cancel`.
 */
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"

#include <cmath>

#include "engine/Input.h"
#include "localisation/LocalizedStrings.h"

namespace toytrain::screens {

using localisation::LocalizedStrings;

// The sign of the position is dropped, so a text at y -150 gives 150 + 400 = 550.
double ProductInfoDetailsOverlayScreen::scrollContentHeight(double contentTextY) const { return std::abs(contentTextY) + 400.0; }

void ProductInfoDetailsOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
}

void ProductInfoDetailsOverlayScreen::Localize()
{
    _headline = QString::fromStdString(LocalizedStrings::ProductInfoDetailsOverlayScreen::Headline);
    _content = QString::fromStdString(LocalizedStrings::ProductInfoDetailsOverlayScreen::Content);
    emit textsChanged();
}

void ProductInfoDetailsOverlayScreen::OnConfirmClicked()
{
    // A tap and a back key arriving before the scene is gone would otherwise raise `Cancel` and
    // request the removal twice.
    if (_closed) return;
    _closed = true;
    InvokeCancel();
    _navigator->RemoveScene(navigation::Scene::ProductInfoDetails);
}

void ProductInfoDetailsOverlayScreen::Update()
{
    if (engine::Input::BackKeyDown()) OnConfirmClicked();
}

}  // namespace toytrain::screens
