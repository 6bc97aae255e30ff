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
    /// The frame clock, copied at the start of each frame under the lock: posting threads read
    /// it here, never in `Time`, which the frame loop writes without a lock.
    double now = 0;
    std::uint64_t frame = 0;
};

QueueState& State()
{
    static QueueState state;
    return state;
}

void Enqueue(double delay, std::function<void()> callback)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.queue.push_back({state.now + delay, state.frame, state.sequence++, std::move(callback)});
}
}  // namespace

void MainThread::Post(std::function<void()> callback) { Enqueue(0, std::move(callback)); }

void MainThread::PostAfter(double seconds, std::function<void()> callback)
{
    Enqueue(seconds - 1e-9, std::move(callback));
}

void MainThread::BeginFrame()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.now = Time::realtimeAsDouble();
    state.frame = Time::frameCount();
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
        const double now = state.now;
        const std::uint64_t frame = state.frame;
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.queue.clear();
    state.now = 0;
    state.frame = 0;
}

}  // namespace toytrain::engine
