/*
 * Shows the product text with a single confirm button, whose tap loads the main menu instead of
 * removing this scene.
 */
#include "ui/screens/ProductInfoOverlayScreen.h"

#include <cmath>

#include "localisation/LocalizedStrings.h"
#include "ui/navigation/TapSound.h"

namespace toytrain::screens {

using localisation::LocalizedStrings;

// Takes the result of imageY: a text 300 high puts the picture at 90 - 300 = -210, and the content
// becomes 210 + 520 = 730 high.
double ProductInfoOverlayScreen::scrollContentHeight(double imageYPosition) const { return std::abs(imageYPosition) + 520.0; }

void ProductInfoOverlayScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetCancelButtonActive(false);
    _overlay->SetConfirmButtonCallback([this] { OnConfirmClicked(); });
}

void ProductInfoOverlayScreen::Localize()
{
    _headline = QString::fromStdString(LocalizedStrings::ProductInfoOverlayScreen::Headline);
    _content = QString::fromStdString(LocalizedStrings::ProductInfoOverlayScreen::Content);
    emit textsChanged();
}

void ProductInfoOverlayScreen::OnConfirmClicked()
{
    navigation::PlayTapSound();
    _navigator->LoadScene(navigation::Scene::MainMenu);
}

}  // namespace toytrain::screens
