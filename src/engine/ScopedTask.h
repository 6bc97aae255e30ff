#pragma once

#include <functional>
#include <utility>

#include "engine/TaskRunner.h"

namespace toytrain::engine {

/// Owns a task started on a runner: the task is stopped where it waits when the owner goes out
/// of scope (a stopped task's own scope included), is reassigned, or is told to `Stop`. An
/// `onStop` action runs once, right after the first of these stops, whether the task still ran.
class [[nodiscard]] ScopedTask {
public:
    ScopedTask() = default;
    explicit ScopedTask(TaskHandle task) : _task(std::move(task)) {}
    ScopedTask(TaskHandle task, std::function<void()> onStop) : _task(std::move(task)), _onStop(std::move(onStop)) {}
    ScopedTask(ScopedTask&& other) noexcept
        : _task(std::exchange(other._task, {})), _onStop(std::exchange(other._onStop, {}))
    {
    }
    ScopedTask& operator=(ScopedTask&& other) noexcept
    {
        if (this != &other) {
            Stop();
            _task = std::exchange(other._task, {});
            _onStop = std::exchange(other._onStop, {});
        }
        return *this;
    }
    ScopedTask(const ScopedTask&) = delete;
    ScopedTask& operator=(const ScopedTask&) = delete;
    ~ScopedTask() { Stop(); }

    bool IsRunning() const { return _task.IsRunning(); }
    void Stop()
    {
        _task.Stop();
        if (auto onStop = std::exchange(_onStop, {})) onStop();
    }

private:
    TaskHandle _task;
    std::function<void()> _onStop;
};

}  // namespace toytrain::engine
