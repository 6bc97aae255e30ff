#pragma once

#include <optional>

#include <QObject>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace toytrain::app {

/// What the probe scene's items report to: taps, a press and its release in game time, and
/// the back key.
class TourProbe : public QObject, public engine::Component {
    Q_OBJECT

public:
    int taps = 0;
    int backKeys = 0;
    std::optional<double> pressedAt;
    std::optional<double> releasedAt;

    Q_INVOKABLE void tap() { ++taps; }
    Q_INVOKABLE void press() { pressedAt = engine::Time::timeAsDouble(); }
    Q_INVOKABLE void release() { releasedAt = engine::Time::timeAsDouble(); }

    void Update() override
    {
        if (engine::Input::BackKeyDown()) ++backKeys;
    }
};

}  // namespace toytrain::app
