#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace toytrain::engine {

/// Platform callbacks queued for the main thread. They run in the input step of a later frame,
/// in the order posted. `Post`, `PostAfter` and `PendingCount` may be called from any thread:
/// they read the frame clock as copied at the start of the frame, under the queue's lock.
/// Everything else is for the frame loop on the main thread.
class MainThread {
public:
    /// Runs in the next frame.
    static void Post(std::function<void()> callback);
    /// Runs in the first frame at which `seconds` of real time have passed.
    static void PostAfter(double seconds, std::function<void()> callback);

    static std::size_t PendingCount();

    /// Engine frame steps: take over the clock just advanced, then run what is due.
    static void BeginFrame();
    static void Deliver();
    static void Reset();
};

}  // namespace toytrain::engine
