#pragma once

#include <span>
#include <vector>

#include "audio/effects/Float4.h"

namespace toytrain::effects {

/// The fast form of the reverb's tap sums. Tap i of the direct form lies 16 samples back, so
/// sample s = 16m + p sums h4[i] x x[16(m - i) + p]: for each phase p in 0..15 a plain causal
/// convolution of every 16th input sample with h4. The phases are convolved through FFTs in
/// double precision, two at a time as the real and imaginary part of one complex signal.
class InterleavedFftConvolution {
public:
    /// The summed taps of output vectors 0 .. outputVectors - 1 (before the dry/wet mix).
    static std::vector<Float4> WetSums(std::span<const float> impulse, std::span<const Float4> data,
                                       int outputVectors);

    /// The smallest even length >= n whose only prime factors are 2, 3 and 5.
    static std::size_t FastLength(std::size_t n);
};

}  // namespace toytrain::effects
