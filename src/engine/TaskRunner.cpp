/*
 * Drives coroutine tasks held in shared entries, which handles watch only through weak pointers.
 * `Start` and `Step` both go through `Resume`, which runs a task to its next suspension and frees
 * it once it has ended. A stopped entry is only marked finished; `Step` erases it later.
 */
#include "engine/TaskRunner.h"

#include <algorithm>

#include "common/Log.h"

namespace toytrain::engine {

using common::Log;

void TaskHandle::Stop()
{
    auto entry = _entry.lock();
    if (!entry || entry->finished) return;
    // Set before the task is destroyed, so a destructor in its scope that calls `Stop` again
    // returns early.
    entry->finished = true;
    // A task that stops itself is destroyed once it suspends.
    if (!entry->executing) entry->task = Task();
}

bool TaskHandle::IsRunning() const
{
    auto entry = _entry.lock();
    return entry && !entry->finished;
}

TaskRunner::~TaskRunner() { StopAll(); }

TaskHandle TaskRunner::Start(Task task)
{
    auto entry = std::make_shared<detail::TaskEntry>();
    entry->task = std::move(task);
    _entries.push_back(entry);
    Resume(*entry);
    return TaskHandle(entry);
}

void TaskRunner::Resume(detail::TaskEntry& entry)
{
    if (!entry.task.Valid()) {
        entry.finished = true;
        return;
    }
    // Only the innermost sub-task is resumed; when it ends, its awaiting parent continues within
    // the same call.
    auto& innermost = entry.task.handle().promise().Innermost();
    entry.executing = true;
    innermost.self.resume();
    entry.executing = false;

    if (entry.finished) {
        entry.task = Task();
    } else if (entry.task.Done()) {
        entry.finished = true;
        if (auto error = entry.task.handle().promise().exception) Log::Exception(error);
        entry.task = Task();
    }
}

void TaskRunner::Step()
{
    // Tasks started during this step are not resumed before the next frame anyway.
    const auto count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        // The copied pointer keeps the entry alive if the task starts others or calls `StopAll`,
        // which change `_entries`.
        auto entry = _entries[i];
        if (entry->finished || !entry->task.Valid()) continue;
        if (entry->task.handle().promise().Innermost().IsReady()) Resume(*entry);
    }
    std::erase_if(_entries, [](const auto& e) { return e->finished; });
}

void TaskRunner::StopAll()
{
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& entry : entries) TaskHandle(entry).Stop();
}

std::size_t TaskRunner::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

}  // namespace toytrain::engine
