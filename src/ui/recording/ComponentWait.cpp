/*
 * Turns a delay and an action into one coroutine, which takes both by value so they outlive the
 * caller's call.
 */
#include "ui/recording/ComponentWait.h"

namespace toytrain::recording {

namespace {
engine::Task WaitThen(float seconds, std::function<void()> action)
{
    co_await engine::WaitForSeconds(seconds);
    action();
}
}  // namespace

engine::TaskHandle WaitOnOwnRunnerThen(engine::Component& owner, float seconds, std::function<void()> action)
{
    return owner.StartTask(WaitThen(seconds, std::move(action)));
}

}  // namespace toytrain::recording
