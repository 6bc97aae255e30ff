#pragma once

#include <functional>
#include <utility>

#include "engine/Task.h"

namespace toytrain::engine {

/// Waits with `wait` (`NextFrame`, `WaitForSeconds` for game time, `WaitForSecondsRealtime` for
/// real time), then calls `action` (if any). Start it on the runner whose lifetime `action`
/// relies on: a component's own (`StartTask`) when it uses the component, the app-wide one
/// (`AppTasks::Start`) under the lifetime rule of `AsyncManager`.
template <typename Wait>
Task WaitThen(Wait wait, std::function<void()> action)
{
    co_await wait;
    if (action) action();
}

}  // namespace toytrain::engine
