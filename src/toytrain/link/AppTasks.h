#pragma once

#include <functional>

#include "engine/TaskRunner.h"

namespace toytrain::link {

/// The app-wide task runner of `engine::AsyncManager`, for link tasks that outlive every screen.
class AppTasks {
public:
    /// Starts the task (its first step runs at once). Once the app is quitting there is no
    /// runner: the task is dropped with a warning and the handle refers to nothing.
    static engine::TaskHandle Start(engine::Task task);
    /// Calls `action` in the next frame, under the same rule.
    static engine::TaskHandle WaitOneFrameThen(std::function<void()> action);
};

}  // namespace toytrain::link
