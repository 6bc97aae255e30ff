#pragma once

#include <cstdint>
#include <vector>

namespace toytrain::content {

/// Deterministic sound synthesis for the shipped content. Uses only IEEE arithmetic (no libm),
/// so the same samples come out on every machine.
class Synthesizer {
public:
    static constexpr int SampleRate = 12000;

    /// Sound number `index` (0-based): one of five kinds, at a pitch and length of its own
    /// (1 to 2 seconds), as 16-bit samples.
    static std::vector<std::int16_t> Sound(int index);
    /// The reverb's impulse response: 1 s of decaying noise with a few early reflections,
    /// scaled so that the decimated response the reverb uses has unit energy.
    static std::vector<float> ImpulseResponse();

    /// sin(2 pi turns), from a polynomial.
    static double SineOfTurns(double turns);
};

}  // namespace toytrain::content
