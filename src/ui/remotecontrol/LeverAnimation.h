#pragma once

#include <functional>

#include "engine/Tweens.h"
#include "ui/remotecontrol/LeverState.h"

namespace toytrain::remotecontrol {

class Lever;

/// One glide of the lever's handle to a state. Destroying it stops the glide.
class LeverAnimation {
public:
    using Callback = std::function<void(LeverState)>;

    /// Takes the handle's position now and the state's position as the two ends.
    LeverAnimation(Lever& draggableLever, float durationSeconds, LeverState toState, Callback completeCallback);
    ~LeverAnimation();
    LeverAnimation(const LeverAnimation&) = delete;
    LeverAnimation& operator=(const LeverAnimation&) = delete;

    /// Moves the handle by the curve over the duration (not clamped: a curve above 1 overshoots),
    /// then calls the completion callback with `ToState`.
    void Play(engine::Ease curve);

    const LeverState ToState;
    const engine::Vector2 FromPosition;
    const engine::Vector2 ToPosition;
    const Callback CompleteCallback;

private:
    Lever& _draggableLever;
    float _duration;
    engine::TweenId _tween = 0;
};

}  // namespace toytrain::remotecontrol
