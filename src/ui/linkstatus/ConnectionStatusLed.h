#pragma once

#include <QObject>
#include <QString>

#include "common/ConnectionState.h"
#include "engine/Component.h"
#include "engine/Task.h"

namespace toytrain::linkstatus {

/// The lamp that shows the link to the child: blinking white and green while connecting, green
/// when connected, red when disconnected. The view shows the picture named by `colour`.
class ConnectionStatusLed : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(QString colour READ colour NOTIFY lookChanged)
    /// The `ConnectionState` shown, as its number.
    Q_PROPERTY(int state READ state NOTIFY lookChanged)

public:
    /// Two colour changes per second.
    static constexpr float BlinkingFrequencyHertz = 2.0f;

    enum class Look { White, Green, Red };

    /// Stores the state and updates the lamp.
    void SetState(common::ConnectionState state);
    common::ConnectionState CurrentState() const { return _currentState; }
    Look CurrentLook() const { return _look; }

    QString colour() const;
    int state() const { return static_cast<int>(_currentState); }

signals:
    void lookChanged();

private:
    void Show(Look look);
    engine::Task Blink();

    common::ConnectionState _currentState = common::ConnectionState::Disconnected;
    Look _look = Look::Red;
};

}  // namespace toytrain::linkstatus
