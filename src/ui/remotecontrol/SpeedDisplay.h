#pragma once

#include <QObject>

#include "engine/Component.h"
#include "ui/remotecontrol/LeverState.h"

namespace toytrain::remotecontrol {

/// The two-digit speed read-out with an up and a down arrow.
class SpeedDisplay : public QObject, public engine::Component {
    Q_OBJECT
    /// The signed value shown, −99 to 99.
    Q_PROPERTY(int speed READ speed NOTIFY displayChanged)
    /// The digit pictures to show, 0 to 9.
    Q_PROPERTY(int tensDigit READ tensDigit NOTIFY displayChanged)
    Q_PROPERTY(int onesDigit READ onesDigit NOTIFY displayChanged)
    Q_PROPERTY(bool arrowUp READ arrowUp NOTIFY displayChanged)
    Q_PROPERTY(bool arrowDown READ arrowDown NOTIFY displayChanged)

public:
    /// The value shown for the state; a value outside the lever is logged and shows 0.
    static int ShownSpeed(LeverState leverState);

    void UpdateDisplay(LeverState leverState);

    int speed() const { return _speed; }
    int tensDigit() const { return _tensDigit; }
    int onesDigit() const { return _onesDigit; }
    bool arrowUp() const { return _speed > 0; }
    bool arrowDown() const { return _speed < 0; }

signals:
    void displayChanged();

private:
    int _speed = 0;
    int _tensDigit = 0;
    int _onesDigit = 0;
};

}  // namespace toytrain::remotecontrol
