#include "ui/screens/Tutorial.h"

#include <string>

#include "common/Errors.h"
#include "localisation/LocalizedStrings.h"

namespace toytrain::screens {

namespace {
using Texts = localisation::LocalizedStrings::Tutorial;
}  // namespace

Tutorial::Tutorial(std::vector<std::unique_ptr<TutorialStep>> steps) : _steps(std::move(steps))
{
    if (_steps.size() != Texts::Headlines.size() || _steps.size() != Texts::Messages.size()) {
        throw common::ArgumentError("The tutorial needs one step per text of its catalogue: " +
                                    std::to_string(Texts::Headlines.size()) + " steps, not " +
                                    std::to_string(_steps.size()) + ".");
    }
    for (const auto& step : _steps) {
        connect(step.get(), &TutorialStep::maskAnchorChanged, this, &Tutorial::OnMaskAnchorChanged);
    }
}

void Tutorial::Wake()
{
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        auto& step = *_steps[i];
        step.Wake();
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
    _maskRect = step.maskAnchor();
    emit changed();
}

void Tutorial::OnStepCompleted()
{
    _steps[_currentStep]->Hide();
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
    if (anchor == _maskRect) return;
    _maskRect = anchor;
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

void Tutorial::SetVisible(bool visible)
{
    if (visible == _visible) return;
    _visible = visible;
    emit changed();
}

}  // namespace toytrain::screens
