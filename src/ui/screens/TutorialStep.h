#pragma once

#include <string>

#include <QObject>
#include <QRectF>
#include <QString>

#include "common/Event.h"
#include "ui/navigation/Button.h"

namespace toytrain::screens {

/// One page of the play screen's first-run tutorial: a headline, a message, the part of the
/// screen it explains (its mask anchor, where the tutorial's cut-out goes) and a button that
/// moves on.
class TutorialStep : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(toytrain::navigation::Button* button READ button CONSTANT)
    /// The explained part in the tutorial's coordinates; the view may set it from its layout.
    Q_PROPERTY(QRectF maskAnchor READ maskAnchor WRITE setMaskAnchor NOTIFY maskAnchorChanged)

public:
    TutorialStep(QRectF maskAnchor, std::string buttonSoundKey);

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
    QRectF maskAnchor() const { return _maskAnchor; }
    void setMaskAnchor(const QRectF& maskAnchor);
    navigation::Button* button() { return &_button; }

signals:
    void changed();
    void maskAnchorChanged();

private:
    void OnButtonPressed();
    void SetVisible(bool visible);

    navigation::Button _button;
    QRectF _maskAnchor;
    const std::string _buttonSoundKey;
    bool _visible = true;
    QString _headline;
    QString _message;
};

}  // namespace toytrain::screens
