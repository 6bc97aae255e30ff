#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace toytrain::audio {

/// Band-limited sample-rate conversion of one channel: a Blackman-windowed sinc low-pass at the
/// lower of the two Nyquist frequencies, evaluated at every output instant. A whole sound at
/// once (`Resample`), or a stream block by block, the filter keeping the input that later
/// output instants reach back to: the same samples either way, silence before the first input
/// and, once the stream finishes, after the last.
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

    /// Throws common::ArgumentError for a rate that is not positive.
    Resampler(int fromRate, int toRate);

    /// The output samples that this block of input completes; a copy when the rates are equal.
    std::vector<float> Process(std::span<const float> input);
    /// The output samples still owed, with silence after the last input: floor(input × toRate /
    /// fromRate) in all.
    std::vector<float> Finish();

    /// `input` at `fromRate` as floor(size × toRate / fromRate) samples at `toRate`; a copy
    /// when the rates are equal. Throws common::ArgumentError for a rate that is not positive.
    static std::vector<float> Resample(std::span<const float> input, int fromRate, int toRate);

private:
    struct Kernel {
        std::ptrdiff_t first = 0;
        std::vector<double> weights;
    };

    double Weight(double offset) const;
    const Kernel& KernelOf(std::int64_t fraction);
    /// Output samples while their input is there; with `finished`, up to the owed count.
    void Produce(std::vector<float>& output, bool finished);

    int _fromRate;
    int _toRate;
    double _cutoff = 0;
    double _halfWidth = 0;
    std::int64_t _divisor = 1;
    bool _tabled = false;
    std::vector<Kernel> _kernels;
    /// Input from absolute index `_historyStart` on; `_received` samples came in all.
    std::vector<float> _history;
    std::int64_t _historyStart = 0;
    std::int64_t _received = 0;
    /// The next output sample's index.
    std::int64_t _next = 0;
};

}  // namespace toytrain::audio
