/*
 * Turns each reported connection state into a lamp colour. A steady state shows its colour at
 * once, while Connecting starts a task that alternates two colours until the next report stops it.
 */
#include "ui/linkstatus/ConnectionStatusLed.h"

namespace toytrain::linkstatus {

using common::ConnectionState;

void ConnectionStatusLed::SetState(ConnectionState state)
{
    _currentState = state;
    // Every report replaces what the lamp did before, so a second Connecting never leaves a
    // second blinker running.
    StopAllTasks();
    switch (state) {
    case ConnectionState::Disconnected: Show(Look::Red); break;
    case ConnectionState::Connected: Show(Look::Green); break;
    case ConnectionState::Connecting: StartTask(Blink()); break;
    }
}

QString ConnectionStatusLed::colour() const
{
    switch (_look) {
    case Look::White: return QStringLiteral("white");
    case Look::Green: return QStringLiteral("green");
    case Look::Red: break;
    }
    return QStringLiteral("red");
}

void ConnectionStatusLed::Show(Look look)
{
    const bool changed = look != _look;
    _look = look;
    if (changed) emit lookChanged();
}

engine::Task ConnectionStatusLed::Blink()
{
    // Each colour is held for 1 / 2.0 = 0.5 seconds, so a full white and green cycle takes one
    // second.
    const double holdSeconds = 1.0 / BlinkingFrequencyHertz;
    // The loop has no exit of its own; it relies on `StopAllTasks` in `SetState`.
    for (;;) {
        Show(Look::White);
        co_await engine::WaitForSeconds(holdSeconds);
        Show(Look::Green);
        co_await engine::WaitForSeconds(holdSeconds);
    }
}

}  // namespace toytrain::linkstatus
