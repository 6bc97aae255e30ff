#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QRectF>

#include "engine/Component.h"
#include "ui/screens/TutorialLayout.h"
#include "ui/screens/TutorialStep.h"

namespace toytrain::screens {

/// The first-run guide laid over the play screen: one step after another, each with a cut-out
/// that frames the control it explains and a card beside it that covers none of the cut-out;
/// the last step's button ends it. The view reports the overlay's size, its spacing, where the
/// explained controls stand and how tall the card is at each width it is offered; the cut-out
/// and the card's place follow (`TutorialLayout`).
class Tutorial : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    /// The index of the step on display.
    Q_PROPERTY(int currentStep READ currentStep NOTIFY changed)
    /// The cut-out: the current step's mask anchor.
    Q_PROPERTY(QRectF maskRect READ maskRect NOTIFY changed)
    /// The `TutorialStep`s, in order.
    Q_PROPERTY(QList<QObject*> steps READ steps CONSTANT)
    /// The overlay's rectangle, in its pixels.
    Q_PROPERTY(QRectF area READ area WRITE setArea NOTIFY layoutChanged)
    /// The room between the card, the overlay's edges and the cut-out, in pixels.
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    /// The widest the card may be, in pixels.
    Q_PROPERTY(qreal cardMaxWidth READ cardMaxWidth WRITE setCardMaxWidth NOTIFY layoutChanged)
    /// The widths the current step's card may have, one per side of the cut-out
    /// (`TutorialLayout::Side`); 0 where there is no room.
    Q_PROPERTY(QList<qreal> cardWidths READ cardWidths NOTIFY cardWidthsChanged)
    /// The heights the current step's card needs at those widths, as the view measures them.
    Q_PROPERTY(QList<qreal> cardHeights READ cardHeights WRITE setCardHeights NOTIFY cardHeightsChanged)
    /// Where the current step's card goes.
    Q_PROPERTY(QRectF cardRect READ cardRect NOTIFY cardRectChanged)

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

    QRectF area() const { return _layout.area; }
    void setArea(const QRectF& area);
    qreal spacing() const { return _layout.spacing; }
    void setSpacing(qreal spacing);
    qreal cardMaxWidth() const { return _layout.cardMaxWidth; }
    void setCardMaxWidth(qreal width);
    QList<qreal> cardWidths() const;
    QList<qreal> cardHeights() const;
    /// Heights for another count of sides than `TutorialLayout::SideCount` are logged as an
    /// error and leave the card where it is.
    void setCardHeights(const QList<qreal>& heights);
    QRectF cardRect() const { return _cardRect; }

signals:
    void changed();
    void layoutChanged();
    void cardWidthsChanged();
    void cardHeightsChanged();
    void cardRectChanged();

private:
    void ShowStep(std::int32_t index);
    void OnStepCompleted();
    void OnMaskAnchorChanged();
    void SetVisible(bool visible);
    /// Every step's mask anchor from its control's place.
    void PlaceCutOuts();
    /// The current step's card's widths and place from its cut-out and the measured heights.
    void PlaceCard();

    std::vector<std::unique_ptr<TutorialStep>> _steps;
    std::int32_t _currentStep = 0;
    bool _visible = true;
    QRectF _maskRect;
    TutorialLayout _layout;
    TutorialLayout::Widths _cardWidths{};
    TutorialLayout::Heights _cardHeights{};
    QRectF _cardRect;
};

}  // namespace toytrain::screens
