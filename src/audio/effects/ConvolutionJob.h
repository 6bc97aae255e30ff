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
    /// Stores the mix of vector n from its summed taps.
    void Mix(int n, const Float4& wet) const;
    /// One output sample from its summed taps and its input sample.
    static float Mix(float wet, float dry, float dryWet) { return wet * dryWet + dry * (1.0f - dryWet); }

private:
    /// The input vector, zero past its end.
    Float4 DataAt(int n) const;
};

}  // namespace toytrain::effects
