#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/TaskRunner.h"

namespace toytrain::recording {

/// Waits `seconds` of game time on `owner`'s own runner, then calls `action`; the wait ends with
/// its owner, so `action` may use the owner freely.
engine::TaskHandle WaitOnOwnRunnerThen(engine::Component& owner, float seconds, std::function<void()> action);

}  // namespace toytrain::recording
