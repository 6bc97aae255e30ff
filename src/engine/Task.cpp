#include "engine/Task.h"

namespace toytrain::engine {

namespace {
// Clock readings are sums of frame deltas; a wait that ends exactly on a frame must not miss
// it by a rounding error.
constexpr double Tolerance = 1e-9;
}  // namespace

void WaitForSeconds::Suspend(detail::TaskPromiseBase& promise) const
{
    const double end = Time::timeAsDouble() + seconds - Tolerance;
    promise.WaitFor([end] { return Time::timeAsDouble() >= end; });
}

void WaitForSecondsRealtime::Suspend(detail::TaskPromiseBase& promise) const
{
    const double end = Time::realtimeAsDouble() + seconds - Tolerance;
    promise.WaitFor([end] { return Time::realtimeAsDouble() >= end; });
}

}  // namespace toytrain::engine
