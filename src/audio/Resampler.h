#pragma once

#include <span>
#include <vector>

namespace toytrain::audio {

/// Band-limited sample-rate conversion of one channel: a Blackman-windowed sinc low-pass at the
/// lower of the two Nyquist frequencies, evaluated at every output instant.
class Resampler {
public:
    /// Zero crossings of the sinc on each side of its centre.
    static constexpr int ZERO_CROSSINGS = 16;
    /// The pass band ends this far below the lower Nyquist frequency, to leave room for the
    /// filter's transition.
    static constexpr double PASS_BAND_FRACTION = 0.9;
    /// Kernel weights kept for the fractions an output instant falls on; rates whose fractions
    /// would need more have every kernel worked out as it is used.
    static constexpr long long MAX_KERNEL_TABLE = 1 << 22;

    /// `input` at `fromRate` as floor(size × toRate / fromRate) samples at `toRate`; a copy
    /// when the rates are equal. Throws common::ArgumentError for a rate that is not positive.
    static std::vector<float> Resample(std::span<const float> input, int fromRate, int toRate);
};

}  // namespace toytrain::audio
