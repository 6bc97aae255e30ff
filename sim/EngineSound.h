#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace toytrain::sim {

/// The sound the engine plays: one slot at a time, for its length, once or looping. Times are
/// seconds of the engine's game clock.
class EngineSound {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    std::optional<std::uint8_t> Playing() const { return _playing; }
    bool Loops() const { return _playing && _loops; }
    /// When the current pass ends; `Never` when nothing plays.
    double PassEndsAt() const { return _playing ? _passEndsAt : Never; }
    /// Passes that came to their end, whether the sound then looped or stopped.
    std::uint64_t EndedPasses() const { return _endedPasses; }
    /// Every start, in order; a loop starting a new pass is no start.
    const std::vector<std::uint8_t>& Played() const { return _played; }

    /// Starts a slot whose sound lasts `seconds` (more than 0), in place of the one playing.
    void Start(std::uint8_t slot, double seconds, bool loops, double now);
    void Stop() { _playing.reset(); }
    void SetLooping(bool loops) { _loops = loops; }
    /// At `PassEndsAt`, in two moves, so that a program's steps can move on in between: the pass
    /// is counted as ended, then a looping sound begins its next pass and any other one ends.
    void CountPassEnd() { ++_endedPasses; }
    void LoopOrEnd();

private:
    std::optional<std::uint8_t> _playing;
    bool _loops = false;
    double _seconds = 0;
    double _passEndsAt = Never;
    std::uint64_t _endedPasses = 0;
    std::vector<std::uint8_t> _played;
};

}  // namespace toytrain::sim
