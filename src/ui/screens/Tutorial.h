#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QRectF>

#include "engine/Component.h"
#include "ui/screens/TutorialStep.h"

namespace toytrain::screens {

/// The first-run guide laid over the play screen: one step after another, each with a cut-out
/// that frames the part of the screen it explains; the last step's button ends it.
class Tutorial : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    /// The index of the step on display.
    Q_PROPERTY(int currentStep READ currentStep NOTIFY changed)
    /// The cut-out: the current step's mask anchor.
    Q_PROPERTY(QRectF maskRect READ maskRect NOTIFY changed)
    /// The `TutorialStep`s, in order.
    Q_PROPERTY(QList<QObject*> steps READ steps CONSTANT)

public:
    /// One step per text of the tutorial's catalogue, in its order; another count is an
    /// `common::ArgumentError`.
    explicit Tutorial(std::vector<std::unique_ptr<TutorialStep>> steps);

    /// Wakes and localises every step, then hides the tutorial.
    void Wake();
    /// Shows the first step.
    void Show();
    /// Ends the tutorial wherever it stands.
    void Hide();
    void OnDestroy() override;

    bool visible() const { return _visible; }
    int currentStep() const { return _currentStep; }
    QRectF maskRect() const { return _maskRect; }
    TutorialStep& Step(std::size_t index) { return *_steps.at(index); }
    std::size_t StepCount() const { return _steps.size(); }

    QList<QObject*> steps() const;

signals:
    void changed();

private:
    void ShowStep(std::int32_t index);
    void OnStepCompleted();
    void OnMaskAnchorChanged();
    void SetVisible(bool visible);

    std::vector<std::unique_ptr<TutorialStep>> _steps;
    std::int32_t _currentStep = 0;
    bool _visible = true;
    QRectF _maskRect;
};

}  // namespace toytrain::screens
