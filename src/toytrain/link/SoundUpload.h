#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/Task.h"
#include "toytrain/link/UploadOutcome.h"

namespace toytrain::link {

/// A sound upload: a task that ends with its outcome. Inside a task, `co_await` it to run it to
/// its end and get the outcome: `const UploadOutcome outcome = co_await train->SendAudio(...);`.
/// Or start `TakeTask()` on a runner and read `Outcome()` once it ended.
class [[nodiscard]] SoundUpload {
public:
    explicit SoundUpload(engine::TaskOf<UploadOutcome> task) : _task(std::move(task)) {}

    /// How the upload ended; nothing while it runs, or when it was stopped from outside.
    std::optional<UploadOutcome> Outcome() const { return *_outcome; }
    /// The task, for a runner; the outcome stays readable here.
    engine::Task TakeTask()
    {
        return engine::Deliver<UploadOutcome>(std::move(_task), [outcome = _outcome](UploadOutcome ended) {
            *outcome = ended;
        });
    }

    auto operator co_await() & { return _task.operator co_await(); }
    auto operator co_await() && { return _task.operator co_await(); }

private:
    engine::TaskOf<UploadOutcome> _task;
    std::shared_ptr<std::optional<UploadOutcome>> _outcome = std::make_shared<std::optional<UploadOutcome>>();
};

}  // namespace toytrain::link
