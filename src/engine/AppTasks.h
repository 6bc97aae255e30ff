#pragma once

#include <functional>

#include "engine/TaskRunner.h"

namespace toytrain::engine {

/// The app-wide task runner of `AsyncManager`, for tasks that outlive every screen. Tasks started
/// here follow the lifetime rule written at `AsyncManager`.
class AppTasks {
public:
    /// Starts the task (its first step runs at once). Once the app is quitting there is no
    /// runner: the task is dropped with a warning and the handle refers to nothing.
    static TaskHandle Start(Task task);
};

}  // namespace toytrain::engine
