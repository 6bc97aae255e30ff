/*
 * Moves a lever's handle in a straight line with a tween. The two ends are fixed at construction,
 * the curve is given to `Play`, and the completed tween reports through the callback. The tween's
 * functions use this object and the lever, so the lever must outlive the object, and the
 * destructor kills the tween.
 */
#include "ui/remotecontrol/LeverAnimation.h"

#include "ui/remotecontrol/Lever.h"

namespace toytrain::remotecontrol {

// `ToPosition` is computed from `FromPosition`, so the header must keep declaring `FromPosition`
// first.
LeverAnimation::LeverAnimation(Lever& draggableLever, float durationSeconds, LeverState toState,
                               Callback completeCallback)
    : ToState(toState),
      FromPosition(draggableLever.HandleImageTransform()),
      ToPosition(draggableLever.Regions().GetLeverPositionForState(toState, FromPosition)),
      CompleteCallback(std::move(completeCallback)),
      _draggableLever(draggableLever),
      _duration(durationSeconds)
{
}

LeverAnimation::~LeverAnimation() { engine::Tweens::Kill(_tween); }

void LeverAnimation::Play(engine::Ease curve)
{
    engine::Tweens::Kill(_tween);
    engine::TweenSpec tween;
    tween.durationSeconds = _duration;
    tween.onUpdate = [this, curve](float v) {
        const float c = engine::Evaluate(curve, v);
        // Between y 20 and y 60, a curve value of 0.5 gives 40, and 1.1 gives 64.
        _draggableLever.SetHandlePosition({FromPosition.x + (ToPosition.x - FromPosition.x) * c,
                                           FromPosition.y + (ToPosition.y - FromPosition.y) * c});
    };
    tween.onComplete = [this] {
        // The callback may end this glide, which destroys this object: call copies.
        const Callback callback = CompleteCallback;
        const LeverState toState = ToState;
        if (callback) callback(toState);
    };
    _tween = engine::Tweens::Run(std::move(tween));
}

}  // namespace toytrain::remotecontrol
