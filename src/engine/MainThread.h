#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace toytrain::engine {

/// Platform callbacks queued for the main thread. They run in the input step of a later frame,
/// in the order posted; `Post` may be called from any thread.
class MainThread {
public:
    /// Runs in the next frame.
    static void Post(std::function<void()> callback);
    /// Runs in the first frame at which `seconds` of real time have passed.
    static void PostAfter(double seconds, std::function<void()> callback);

    static std::size_t PendingCount();

    /// Engine frame step.
    static void Deliver();
    static void Reset();
};

}  // namespace toytrain::engine
