#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/Task.h"
#include "toytrain/link/UploadOutcome.h"

namespace toytrain::link {

/// A sound upload as a task that leaves its outcome. Inside a task, `co_await` it to run it to
/// its end and get the outcome: `const UploadOutcome outcome = co_await train->SendAudio(...);`.
/// Or start `TakeTask()` on a runner and read `Outcome()` once it ended.
class [[nodiscard]] SoundUpload {
public:
    using OutcomeCell = std::shared_ptr<std::optional<UploadOutcome>>;

    SoundUpload(engine::Task task, OutcomeCell outcome) : _task(std::move(task)), _outcome(std::move(outcome)) {}

    /// How the upload ended; nothing while it runs, or when it was stopped from outside.
    std::optional<UploadOutcome> Outcome() const { return *_outcome; }
    /// The task, for a runner; the outcome stays readable here.
    engine::Task TakeTask() { return std::move(_task); }

    auto operator co_await() & { return Awaiter{_task.operator co_await(), _outcome}; }
    auto operator co_await() && { return Awaiter{_task.operator co_await(), _outcome}; }

private:
    using TaskAwaiter = decltype(std::declval<engine::Task&>().operator co_await());

    struct Awaiter {
        TaskAwaiter task;
        OutcomeCell outcome;

        bool await_ready() noexcept { return task.await_ready(); }
        template <typename Promise>
        auto await_suspend(std::coroutine_handle<Promise> parent) noexcept
        {
            return task.await_suspend(parent);
        }
        /// Rethrows the upload's error; a task taken away earlier leaves no outcome to give.
        UploadOutcome await_resume()
        {
            task.await_resume();
            return outcome->value();
        }
    };

    engine::Task _task;
    OutcomeCell _outcome;
};

}  // namespace toytrain::link
