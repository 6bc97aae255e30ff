/*
 * Moves the game clock and the real clock forward together, one frame at a time.
 */
#include "engine/Time.h"

#include <algorithm>

namespace toytrain::engine {

void Time::Advance(double realDelta)
{
    // A negative delta counts as zero, so neither clock runs backwards.
    realDelta = std::max(realDelta, 0.0);
    _deltaTime = std::min(realDelta, MaximumDeltaTime);
    _time += _deltaTime;
    _realtime += realDelta;
    ++_frameCount;
}

void Time::Reset()
{
    _time = 0;
    _deltaTime = 0;
    _realtime = 0;
    _frameCount = 0;
}

}  // namespace toytrain::engine
