/*
 * Times the passes of the one sound playing.
 */
#include "sim/EngineSound.h"

namespace toytrain::sim {

void EngineSound::Start(std::uint8_t slot, double seconds, bool loops, double now)
{
    _playing = slot;
    _loops = loops;
    _seconds = seconds;
    _passEndsAt = now + seconds;
    _played.push_back(slot);
}

void EngineSound::LoopOrEnd()
{
    if (!_playing) return;
    if (_loops) {
        // Counted from the old pass end, so handling it late does not shift later passes.
        _passEndsAt += _seconds;
    } else {
        _playing.reset();
    }
}

}  // namespace toytrain::sim
