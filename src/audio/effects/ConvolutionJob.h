#pragma once

#include <span>

#include "audio/effects/Float4.h"

namespace toytrain::effects {

/// The reverb's work on one output vector; items only read `impulse` and `data` and each
/// writes its own element of `result`, so they run in parallel.
struct ConvolutionJob {
    /// The 4-times decimated impulse response.
    std::span<const float> impulse;
    /// The input, four samples a vector.
    std::span<const Float4> data;
    std::span<Float4> result;
    float dryWet = 0;

    /// The direct form: sums impulse[i] x data[n - 4i] over the taps that reach back to the
    /// start, then mixes.
    void Execute(int n) const;
    /// Stores wet x dryWet + dry x (1 - dryWet) for vector n, given its summed taps.
    void Mix(int n, const Float4& wet) const;

private:
    /// The input vector, zero past its end.
    Float4 DataAt(int n) const;
};

}  // namespace toytrain::effects
