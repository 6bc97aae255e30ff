#include "engine/Task.h"

namespace toytrain::engine {

namespace {
// Clock readings are sums of frame deltas; a wait that ends exactly on a frame must not miss
// it by a rounding error.
constexpr double Tolerance = 1e-9;
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const
{
    const double end = Time::timeAsDouble() + seconds - Tolerance;
    h.promise().WaitFor([end] { return Time::timeAsDouble() >= end; });
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const
{
    const double end = Time::realtimeAsDouble() + seconds - Tolerance;
    h.promise().WaitFor([end] { return Time::realtimeAsDouble() >= end; });
}

}  // namespace toytrain::engine
