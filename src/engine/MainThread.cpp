#include "engine/MainThread.h"

#include <algorithm>

#include "engine/Time.h"

namespace toytrain::engine {

namespace {
struct Posted {
    double due;
    /// Frame in which it was posted: it never runs in that frame, wherever in the frame it was posted.
    std::uint64_t postedInFrame;
    std::uint64_t sequence;
    std::function<void()> callback;
};

struct QueueState {
    std::mutex mutex;
    std::vector<Posted> queue;
    std::uint64_t sequence = 0;
};

QueueState& State()
{
    static QueueState state;
    return state;
}

void Enqueue(double due, std::function<void()> callback)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.queue.push_back({due, Time::frameCount(), state.sequence++, std::move(callback)});
}
}  // namespace

void MainThread::Post(std::function<void()> callback) { Enqueue(Time::realtimeAsDouble(), std::move(callback)); }

void MainThread::PostAfter(double seconds, std::function<void()> callback)
{
    Enqueue(Time::realtimeAsDouble() + seconds - 1e-9, std::move(callback));
}

std::size_t MainThread::PendingCount()
{
    std::lock_guard lock(State().mutex);
    return State().queue.size();
}

void MainThread::Deliver()
{
    auto& state = State();
    std::vector<Posted> due;
    {
        std::lock_guard lock(state.mutex);
        const double now = Time::realtimeAsDouble();
        const std::uint64_t frame = Time::frameCount();
        auto split = std::stable_partition(state.queue.begin(), state.queue.end(), [now, frame](const Posted& p) {
            return p.due <= now && p.postedInFrame < frame;
        });
        due.assign(std::make_move_iterator(state.queue.begin()), std::make_move_iterator(split));
        state.queue.erase(state.queue.begin(), split);
    }
    std::sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Callbacks posted while these run wait for the next frame.
    for (auto& posted : due) posted.callback();
}

void MainThread::Reset()
{
    std::lock_guard lock(State().mutex);
    State().queue.clear();
}

}  // namespace toytrain::engine
