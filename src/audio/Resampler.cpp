/*
 * Converts samples from one rate to another by weighting the input around each output instant with
 * a filter kernel and summing. The constructor fixes the kernel's width and whether kernels are
 * cached; Process appends input and Finish flushes the tail, both through Produce, which carries
 * the input history and the absolute input and output counters from call to call. Finish belongs
 * after the last Process, since it takes everything beyond the input so far as silence.
 */
#include "audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <numbers>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::audio {

namespace {
// At 0 the quotient would be 0 / 0 and put not-a-number into the kernel's centre; the limit there
// is 1.
double Sinc(double x) { return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

/// The Blackman window over -1..1.
double Blackman(double x)
{
    const double phase = std::numbers::pi * (x + 1.0);
    return 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
}
}  // namespace

Resampler::Resampler(int fromRate, int toRate) : _fromRate(fromRate), _toRate(toRate)
{
    if (fromRate <= 0 || toRate <= 0) {
        throw common::ArgumentError(fmt::format("Cannot resample from {0} Hz to {1} Hz.", fromRate, toRate));
    }
    // Cut-off in cycles per input sample; the kernel spans ZERO_CROSSINGS of its sinc each side.
    _cutoff = 0.5 * PASS_BAND_FRACTION * std::min(1.0, static_cast<double>(toRate) / fromRate);
    // From 48000 Hz to 12000 Hz the cut-off is 0.5 × 0.9 × 0.25 = 0.1125, so the kernel reaches 16
    // / 0.225, about 71.1 input samples, each side.
    _halfWidth = ZERO_CROSSINGS / (2.0 * _cutoff);
    // Output sample j lies at j × fromRate / toRate input samples: an input sample and one of
    // toRate / gcd fractions past it, the same ones over and over. The kernel of each fraction
    // is worked out once, when first used, where they are few; at every output sample where
    // they are not.
    _divisor = std::gcd(fromRate, toRate);
    const std::int64_t fractions = toRate / _divisor;
    const auto taps = static_cast<std::int64_t>(2.0 * _halfWidth) + 2;
    _tabled = fractions * taps <= MAX_KERNEL_TABLE;
    if (_tabled) _kernels.resize(static_cast<std::size_t>(fractions));
}

double Resampler::Weight(double offset) const
{
    // The factor 2 × cut-off makes a kernel's weights sum to roughly 1, so a steady level is kept;
    // the window brings them down to 0 at the half-width.
    return 2.0 * _cutoff * Sinc(2.0 * _cutoff * offset) * Blackman(offset / _halfWidth);
}

const Resampler::Kernel& Resampler::KernelOf(std::int64_t fraction)
{
    Kernel& kernel = _kernels[static_cast<std::size_t>(fraction)];
    // Empty marks a kernel not worked out yet; a finished one has weights, as the half-width is at
    // least 16 / 0.9.
    if (kernel.weights.empty()) {
        const double offset = static_cast<double>(fraction * _divisor) / _toRate;
        kernel.first = static_cast<std::ptrdiff_t>(std::ceil(offset - _halfWidth));
        const auto end = static_cast<std::ptrdiff_t>(std::floor(offset + _halfWidth));
        for (auto k = kernel.first; k <= end; ++k) kernel.weights.push_back(Weight(offset - static_cast<double>(k)));
    }
    return kernel;
}

void Resampler::Produce(std::vector<float>& output, bool finished)
{
    const std::int64_t owed = _received * _toRate / _fromRate;
    const std::int64_t lastInput = _received - 1;
    output.reserve(output.size() + static_cast<std::size_t>(std::max<std::int64_t>(0, owed - _next)));
    while (!finished || _next < owed) {
        // Whole-number arithmetic keeps positions from drifting over a long stream. From 44100 Hz
        // to 12000 Hz, output 1 has base 3 and remainder 8100, which with a divisor of 300 selects
        // kernel 27.
        const std::int64_t position = _next * _fromRate;
        const std::int64_t base = position / _toRate;
        const std::int64_t remainder = position % _toRate;
        const double centre = static_cast<double>(base) + static_cast<double>(remainder) / _toRate;
        const Kernel* kernel = _tabled ? &KernelOf(remainder / _divisor) : nullptr;
        const std::int64_t begin =
            kernel ? base + kernel->first : static_cast<std::int64_t>(std::ceil(centre - _halfWidth));
        const std::int64_t end = kernel ? begin + static_cast<std::int64_t>(kernel->weights.size()) - 1
                                        : static_cast<std::int64_t>(std::floor(centre + _halfWidth));
        // A kernel that reaches past the input so far waits for the next block; summing it now
        // would make the result depend on how the stream was cut.
        if (!finished && end > lastInput) break;
        const std::int64_t first = std::max<std::int64_t>(0, begin);
        const std::int64_t stop = std::min(lastInput, end);
        const float* samples = _history.data() + (first - _historyStart);
        const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, stop - first + 1));
        double sum = 0.0;
        if (kernel) {
            // Skips the weights that fall before input sample 0, which has the same effect as
            // silence there.
            const double* weights = kernel->weights.data() + (first - begin);
            for (std::size_t i = 0; i < count; ++i) sum += samples[i] * weights[i];
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                sum += samples[i] * Weight(centre - static_cast<double>(first + static_cast<std::int64_t>(i)));
            }
        }
        output.push_back(static_cast<float>(std::clamp(sum, -1.0, 1.0)));
        ++_next;
    }
    // Keep the input from where the next output sample's kernel begins.
    const std::int64_t nextBase = _next * _fromRate / _toRate;
    // The extra sample beyond the rounded-up half-width keeps `first` from falling before
    // `_historyStart` in a later call.
    const std::int64_t keepFrom = std::clamp<std::int64_t>(
        nextBase - static_cast<std::int64_t>(std::ceil(_halfWidth)) - 1, _historyStart, _received);
    _history.erase(_history.begin(), _history.begin() + static_cast<std::ptrdiff_t>(keepFrom - _historyStart));
    _historyStart = keepFrom;
}

std::vector<float> Resampler::Process(std::span<const float> input)
{
    if (_fromRate == _toRate) return {input.begin(), input.end()};
    _history.insert(_history.end(), input.begin(), input.end());
    _received += static_cast<std::int64_t>(input.size());
    std::vector<float> output;
    Produce(output, false);
    return output;
}

std::vector<float> Resampler::Finish()
{
    std::vector<float> output;
    if (_fromRate != _toRate) Produce(output, true);
    return output;
}

std::vector<float> Resampler::Resample(std::span<const float> input, int fromRate, int toRate)
{
    Resampler resampler(fromRate, toRate);
    std::vector<float> output = resampler.Process(input);
    const std::vector<float> rest = resampler.Finish();
    output.insert(output.end(), rest.begin(), rest.end());
    return output;
}

}  // namespace toytrain::audio
