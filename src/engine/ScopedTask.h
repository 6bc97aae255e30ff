#pragma once

#include <utility>

#include "engine/TaskRunner.h"

namespace toytrain::engine {

/// Owns a task started on a runner: the task is stopped where it waits when the owner goes out
/// of scope (a stopped task's own scope included), is reassigned, or is told to `Stop`.
class [[nodiscard]] ScopedTask {
public:
    ScopedTask() = default;
    explicit ScopedTask(TaskHandle task) : _task(std::move(task)) {}
    ScopedTask(ScopedTask&& other) noexcept : _task(std::exchange(other._task, {})) {}
    ScopedTask& operator=(ScopedTask&& other) noexcept
    {
        if (this != &other) {
            _task.Stop();
            _task = std::exchange(other._task, {});
        }
        return *this;
    }
    ScopedTask(const ScopedTask&) = delete;
    ScopedTask& operator=(const ScopedTask&) = delete;
    ~ScopedTask() { _task.Stop(); }

    bool IsRunning() const { return _task.IsRunning(); }
    void Stop() { _task.Stop(); }

private:
    TaskHandle _task;
};

}  // namespace toytrain::engine
