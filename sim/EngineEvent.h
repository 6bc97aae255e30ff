#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace toytrain::sim {

/// Something the simulated engine did on its track, raised as it happens (the engine's state is
/// already the one after it): for transcripts and views.
struct EngineEvent {
    enum class Kind : std::uint8_t {
        /// `tag` is the code read; `text` says what the engine made of it. An accessory's program
        /// starts right after, with events of its own.
        TagPassed,
        /// `step` (from 0) of `steps` of the program of `tag` began; `text` describes the step.
        StepStarted,
        /// The program of `tag` is over; `text` says why.
        ProgramEnded,
    };

    Kind kind = Kind::TagPassed;
    /// Seconds of game time.
    double time = 0;
    std::uint8_t tag = 0;
    /// The engine status (0 to 5): at the tag, or the one the program was stored for.
    std::uint8_t status = 0;
    /// Metres along the track.
    double position = 0;
    std::size_t step = 0;
    std::size_t steps = 0;
    std::string text;

    /// "tag 89 MoonlitStation at 0.50 m, NormalForward: runs …", "MoonlitStation step 2/4: …",
    /// "MoonlitStation ends: …".
    std::string Describe() const;
};

}  // namespace toytrain::sim
