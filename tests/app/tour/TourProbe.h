#pragma once

#include <optional>

#include <QObject>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace toytrain::app {

/// What the probe scene's items report to: taps, a press and its release in game time, and
/// the back key; and what makes its growing and stretching targets grow and stretch.
class TourProbe : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool grown MEMBER grown NOTIFY changed)
    Q_PROPERTY(int growMs MEMBER growMs CONSTANT)
    Q_PROPERTY(bool stretching MEMBER stretching NOTIFY changed)
    Q_PROPERTY(double stretched MEMBER stretched NOTIFY changed)

public:
    /// The growing target grows (a Behavior on its scale) for this long; longer than the tour's
    /// least settling.
    static constexpr int GrowMs = 1000;
    /// The stretching target stretches (an engine tween) for this long.
    static constexpr float StretchSeconds = 1.0f;

    ~TourProbe() override { engine::Tweens::Kill(_stretch); }

    int taps = 0;
    bool grown = false;
    int growMs = GrowMs;
    bool stretching = false;
    double stretched = 0;
    int backKeys = 0;
    std::optional<double> pressedAt;
    std::optional<double> releasedAt;

    Q_INVOKABLE void tap() { ++taps; }
    Q_INVOKABLE void grow()
    {
        grown = true;
        emit changed();
    }
    Q_INVOKABLE void stretch()
    {
        stretching = true;
        emit changed();
        engine::TweenSpec tween{0, 1, StretchSeconds, engine::Ease::Linear, {}, {}, {}};
        tween.onUpdate = [this](float value) {
            stretched = value;
            emit changed();
        };
        _stretch = engine::Tweens::Run(std::move(tween));
    }
    Q_INVOKABLE void press() { pressedAt = engine::Time::timeAsDouble(); }
    Q_INVOKABLE void release() { releasedAt = engine::Time::timeAsDouble(); }

    void Update() override
    {
        if (engine::Input::BackKeyDown()) ++backKeys;
    }

signals:
    void changed();

private:
    engine::TweenId _stretch = 0;
};

}  // namespace toytrain::app
