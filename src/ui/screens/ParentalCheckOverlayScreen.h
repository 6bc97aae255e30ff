#pragma once

#include <QObject>
#include <QString>

#include "engine/Task.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::screens {

/// The adult gate: the signal light held down for two seconds (real time) turns green, and a
/// second later the parental screen replaces the gate with `Confirm`. Cancel and the back key
/// close it with `Cancel`; a gate that closes takes its pending green delay with it.
class ParentalCheckOverlayScreen : public QObject, public navigation::OverlayScreen {
    Q_OBJECT
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content NOTIFY textsChanged)
    /// The light shows green (else red).
    Q_PROPERTY(bool signalLightGreen READ signalLightGreen NOTIFY signalLightGreenChanged)

public:
    /// Real-time seconds the light must be held.
    static constexpr float HoldSeconds = 2.0f;
    /// Game-time seconds the green light shows before the parental screen opens.
    static constexpr float GreenDelaySeconds = 1.0f;

    explicit ParentalCheckOverlayScreen(navigation::Overlay* overlay) : _overlay(overlay) {}

    QString headline() const { return _headline; }
    QString content() const { return _content; }
    bool signalLightGreen() const { return _signalLightGreen; }

    /// Pointer down on the light.
    Q_INVOKABLE void signalLightPressed();
    /// Pointer up.
    Q_INVOKABLE void signalLightReleased();

    void Update() override;

signals:
    void textsChanged();
    void signalLightGreenChanged();

protected:
    void Wake() override;
    void Localize() override;

private:
    void OnCancelClicked();
    /// Raises `Cancel` and removes the gate, and with it the green delay if one runs.
    void CancelAndClose();
    void ShowGreen(bool green);
    engine::Task ConfirmAfterGreenDelay();

    navigation::Overlay* const _overlay;
    QString _headline;
    QString _content;
    float _timeStampSignalLightPressed = 0;
    bool _isPressed = false;
    bool _signalLightGreen = false;
};

}  // namespace toytrain::screens
