#pragma once

#include <string>

#include <QObject>
#include <QRectF>
#include <QString>

#include "common/Event.h"
#include "ui/navigation/Button.h"

namespace toytrain::screens {

/// One page of the play screen's first-run tutorial: a headline, a message, the control it
/// explains (by objectName; the view reports where it stands), its mask anchor (where the
/// tutorial's cut-out goes for it) and a button that moves on.
class TutorialStep : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(toytrain::navigation::Button* button READ button CONSTANT)
    /// The objectName of the control the step explains.
    Q_PROPERTY(QString explainedItem READ explainedItem CONSTANT)
    /// Where the explained control stands in the tutorial's view, in its pixels; the view reports
    /// it as its layout places the control, an empty rectangle while it shows none.
    Q_PROPERTY(QRectF explainedRect READ explainedRect WRITE setExplainedRect NOTIFY explainedRectChanged)
    /// The cut-out round the explained control, in the same pixels.
    Q_PROPERTY(QRectF maskAnchor READ maskAnchor NOTIFY maskAnchorChanged)

public:
    TutorialStep(std::string explainedItem, std::string buttonSoundKey);

    /// Raised when the step's button is pressed.
    common::Event<> Completed;

    void Wake() { Hide(); }
    void Localize(const std::string& headline, const std::string& message);
    /// Shows the step; its button responds from now on.
    void Show();
    void Hide();

    bool visible() const { return _visible; }
    QString headline() const { return _headline; }
    QString message() const { return _message; }
    QString explainedItem() const { return _explainedItem; }
    QRectF explainedRect() const { return _explainedRect; }
    void setExplainedRect(const QRectF& explainedRect);
    QRectF maskAnchor() const { return _maskAnchor; }
    void setMaskAnchor(const QRectF& maskAnchor);
    navigation::Button* button() { return &_button; }

signals:
    void changed();
    void explainedRectChanged();
    void maskAnchorChanged();

private:
    void OnButtonPressed();
    void SetVisible(bool visible);

    navigation::Button _button;
    const QString _explainedItem;
    QRectF _explainedRect;
    QRectF _maskAnchor;
    const std::string _buttonSoundKey;
    bool _visible = true;
    QString _headline;
    QString _message;
};

}  // namespace toytrain::screens
