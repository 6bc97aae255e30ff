/*
 * Holds one tutorial step's texts, visibility and rectangles, and passes its button's click on as
 * Completed while the step is shown. The rectangle setters emit only on a real change, so repeated
 * reports from the view cause no new layout.
 */
#include "ui/screens/TutorialStep.h"

#include "audio/AudioPlayer.h"

namespace toytrain::screens {

TutorialStep::TutorialStep(std::string explainedItem, std::string buttonSoundKey)
    : _explainedItem(QString::fromStdString(explainedItem)), _buttonSoundKey(std::move(buttonSoundKey))
{
}

void TutorialStep::Localize(const std::string& headline, const std::string& message)
{
    _headline = QString::fromStdString(headline);
    _message = QString::fromStdString(message);
    emit changed();
}

void TutorialStep::Show()
{
    SetVisible(true);
    // Removing first keeps one subscription when Show runs twice, so that one click raises
    // Completed once.
    _button.OnClick.Remove(this, &TutorialStep::OnButtonPressed);
    _button.OnClick.Add(this, &TutorialStep::OnButtonPressed);
}

void TutorialStep::Hide()
{
    SetVisible(false);
    _button.OnClick.Remove(this, &TutorialStep::OnButtonPressed);
}

void TutorialStep::setExplainedRect(const QRectF& explainedRect)
{
    if (explainedRect == _explainedRect) return;
    _explainedRect = explainedRect;
    emit explainedRectChanged();
}

void TutorialStep::setMaskAnchor(const QRectF& maskAnchor)
{
    if (maskAnchor == _maskAnchor) return;
    _maskAnchor = maskAnchor;
    emit maskAnchorChanged();
}

void TutorialStep::OnButtonPressed()
{
    audio::AudioPlayer::PlaySound(_buttonSoundKey, false, 0.0f, 1.0f, 1.0f);
    // Raised last, because the tutorial's handler hides this step and so removes the click
    // subscription that is being served.
    Completed.Invoke();
}

void TutorialStep::SetVisible(bool visible)
{
    if (visible == _visible) return;
    _visible = visible;
    emit changed();
}

}  // namespace toytrain::screens
