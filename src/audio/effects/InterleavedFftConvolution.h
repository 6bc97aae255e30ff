#pragma once

#include <span>

namespace toytrain::effects {

/// The fast form of the reverb. Tap i of the direct form lies 16 samples back, so sample
/// s = 16m + p sums h4[i] x x[16(m - i) + p]: for each phase p in 0..15 a plain causal
/// convolution of every 16th input sample with h4. Each phase is convolved through real float
/// FFTs and mixed with its dry samples by a worker, then the phases are interleaved into the
/// output. Plans and work buffers stay with each thread for the next call.
class InterleavedFftConvolution {
public:
    /// Writes every output sample s as the mix of its summed taps with input[s] (zero past the
    /// input's end), running the phases on the ParallelFor pool in at most `threads` batches.
    static void Reverb(std::span<const float> impulse, std::span<const float> input, float dryWet,
                       std::span<float> output, int threads);

    /// The smallest even length >= n whose only prime factors are 2, 3 and 5.
    static std::size_t FastLength(std::size_t n);
};

}  // namespace toytrain::effects
