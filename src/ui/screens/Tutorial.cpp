/*
 * Runs the tutorial's steps one at a time and keeps the cut-out and card in place as the view
 * reports sizes. A step's explained rectangle becomes its mask anchor through the layout, the
 * current step's anchor becomes the mask rectangle, and PlaceCard derives the card from that.
 * Heights measured for the new widths come back in and place the card again; the checks for
 * unchanged values end that loop. Wake must run before Show, since it subscribes to the steps'
 * completion.
 */
#include "ui/screens/Tutorial.h"

#include <algorithm>
#include <string>

#include "common/Errors.h"
#include "common/Log.h"
#include "localisation/LocalizedStrings.h"

namespace toytrain::screens {

namespace {
using Texts = localisation::LocalizedStrings::Tutorial;
}  // namespace

Tutorial::Tutorial(std::vector<std::unique_ptr<TutorialStep>> steps) : _steps(std::move(steps))
{
    // Wake indexes both text lists by step, so the three counts must agree.
    if (_steps.size() != Texts::Headlines.size() || _steps.size() != Texts::Messages.size()) {
        throw common::ArgumentError("The tutorial needs one step per text of its catalogue: " +
                                    std::to_string(Texts::Headlines.size()) + " steps, not " +
                                    std::to_string(_steps.size()) + ".");
    }
    for (const auto& step : _steps) {
        // The plain pointer stays valid in the lambda: the connection ends when the step, its
        // sender, is destroyed.
        TutorialStep* each = step.get();
        connect(each, &TutorialStep::maskAnchorChanged, this, &Tutorial::OnMaskAnchorChanged);
        connect(each, &TutorialStep::explainedRectChanged, this,
                [this, each] { each->setMaskAnchor(_layout.CutOut(each->explainedRect())); });
    }
}

void Tutorial::Wake()
{
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        auto& step = *_steps[i];
        step.Wake();
        // Removing first keeps one subscription per step when Wake runs again.
        step.Completed.Remove(this, &Tutorial::OnStepCompleted);
        step.Completed.Add(this, &Tutorial::OnStepCompleted);
        step.Localize(Texts::Headlines[i], Texts::Messages[i]);
    }
    SetVisible(false);
}

void Tutorial::Show()
{
    SetVisible(true);
    ShowStep(0);
}

void Tutorial::Hide()
{
    _steps[_currentStep]->Hide();
    SetVisible(false);
}

void Tutorial::ShowStep(std::int32_t index)
{
    _currentStep = index;
    auto& step = *_steps[index];
    step.Show();
    // The anchor may have been set while another step was current, which changes no mask
    // rectangle, so it is copied here.
    _maskRect = step.maskAnchor();
    PlaceCard();
    emit changed();
}

void Tutorial::OnStepCompleted()
{
    _steps[_currentStep]->Hide();
    // With 3 steps, completing index 1 shows index 2, and completing index 2 hides the tutorial.
    if (_currentStep + 1 < static_cast<std::int32_t>(_steps.size())) {
        ShowStep(_currentStep + 1);
    } else {
        SetVisible(false);
    }
}

void Tutorial::OnMaskAnchorChanged()
{
    // The view lays the explained parts out after the tutorial shows: the cut-out follows.
    const QRectF anchor = _steps[_currentStep]->maskAnchor();
    // Every step's anchor signal arrives here; one from a step that is not current leaves this
    // anchor as it was.
    if (anchor == _maskRect) return;
    _maskRect = anchor;
    PlaceCard();
    emit changed();
}

void Tutorial::OnDestroy()
{
    for (const auto& step : _steps) step->Completed.Remove(this, &Tutorial::OnStepCompleted);
}

QList<QObject*> Tutorial::steps() const
{
    QList<QObject*> steps;
    for (const auto& step : _steps) steps.append(step.get());
    return steps;
}

void Tutorial::setArea(const QRectF& area)
{
    if (area == _layout.area) return;
    _layout.area = area;
    PlaceCard();
    emit layoutChanged();
}

void Tutorial::setSpacing(qreal spacing)
{
    if (spacing == _layout.spacing) return;
    _layout.spacing = spacing;
    // The cut-outs grow with the spacing, so they come first. PlaceCard is still needed after
    // them: an empty cut-out stays the same while the margins change.
    PlaceCutOuts();
    PlaceCard();
    emit layoutChanged();
}

void Tutorial::setCardMaxWidth(qreal width)
{
    if (width == _layout.cardMaxWidth) return;
    _layout.cardMaxWidth = width;
    PlaceCard();
    emit layoutChanged();
}

QList<qreal> Tutorial::cardWidths() const { return {_cardWidths.begin(), _cardWidths.end()}; }

QList<qreal> Tutorial::cardHeights() const { return {_cardHeights.begin(), _cardHeights.end()}; }

void Tutorial::setCardHeights(const QList<qreal>& heights)
{
    if (heights.size() != static_cast<qsizetype>(TutorialLayout::SideCount)) {
        common::Log::Error("The tutorial's card needs one height per side of the cut-out: {0} heights, not {1}; the card stays.",
                           TutorialLayout::SideCount, heights.size());
        return;
    }
    TutorialLayout::Heights measured{};
    std::copy(heights.begin(), heights.end(), measured.begin());
    if (measured == _cardHeights) return;
    _cardHeights = measured;
    emit cardHeightsChanged();
    PlaceCard();
}

void Tutorial::PlaceCutOuts()
{
    for (const auto& step : _steps) step->setMaskAnchor(_layout.CutOut(step->explainedRect()));
}

void Tutorial::PlaceCard()
{
    const TutorialLayout::Widths widths = _layout.CardWidths(_maskRect);
    if (widths != _cardWidths) {
        // The widths are stored before the signal because a handler that calls setCardHeights
        // re-enters PlaceCard, which must find them unchanged to go on to the card.
        _cardWidths = widths;
        emit cardWidthsChanged();
    }
    const QRectF card = _layout.Card(_maskRect, _cardHeights);
    if (card == _cardRect) return;
    _cardRect = card;
    emit cardRectChanged();
}

void Tutorial::SetVisible(bool visible)
{
    if (visible == _visible) return;
    _visible = visible;
    emit changed();
}

}  // namespace toytrain::screens
