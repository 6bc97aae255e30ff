#pragma once

#include <memory>
#include <vector>

#include "engine/Task.h"

namespace toytrain::engine {

namespace detail {
struct TaskEntry {
    Task task;
    bool executing = false;
    bool finished = false;
};
}  // namespace detail

/// Refers to a task started on a runner; stays valid (and harmless) after the task ends.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskEntry> entry) : _entry(std::move(entry)) {}

    /// Ends the task where it waits; its stack objects are destroyed. No-op once it ended.
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<detail::TaskEntry> _entry;
};

/// Runs tasks, one step per frame. Destroying the runner stops every task it holds.
class TaskRunner {
public:
    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    /// Runs the task at once up to its first suspension.
    TaskHandle Start(Task task);

    /// Resumes every task whose wait is over; called once per frame.
    void Step();

    void StopAll();
    std::size_t RunningCount() const;

private:
    static void Resume(detail::TaskEntry& entry);

    std::vector<std::shared_ptr<detail::TaskEntry>> _entries;
};

}  // namespace toytrain::engine
