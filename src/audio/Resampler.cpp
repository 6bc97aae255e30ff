/*
 * Converts between sample rates by summing, for each output sample, nearby input samples weighted
 * with a Blackman-windowed sinc. Equal rates return a plain copy.
 */
#include "audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::audio {

namespace {
// The limit value 1 at zero avoids dividing zero by zero.
double Sinc(double x) { return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

/// The Blackman window over -1..1.
double Blackman(double x)
{
    const double phase = std::numbers::pi * (x + 1.0);
    return 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
}
}  // namespace

std::vector<float> Resampler::Resample(std::span<const float> input, int fromRate, int toRate)
{
    if (fromRate <= 0 || toRate <= 0) {
        throw common::ArgumentError(fmt::format("Cannot resample from {0} Hz to {1} Hz.", fromRate, toRate));
    }
    if (fromRate == toRate) return {input.begin(), input.end()};

    // Cut-off in cycles per input sample; the kernel spans ZERO_CROSSINGS of its sinc each side.
    const double cutoff = 0.5 * PASS_BAND_FRACTION * std::min(1.0, static_cast<double>(toRate) / fromRate);
    // When the rate goes down, the lower cut-off widens the kernel, so each output sample draws on
    // more input.
    const double halfWidth = ZERO_CROSSINGS / (2.0 * cutoff);
    const double step = static_cast<double>(fromRate) / toRate;
    // Rounded down: 4800 samples from 48000 Hz to 12000 Hz give 1200, with a step of 4 input
    // samples. Empty input gives empty output.
    const auto outputCount =
        static_cast<std::size_t>(static_cast<long double>(input.size()) * toRate / fromRate);
    const auto last = static_cast<std::ptrdiff_t>(input.size()) - 1;

    std::vector<float> output(outputCount);
    for (std::size_t j = 0; j < outputCount; ++j) {
        const double centre = static_cast<double>(j) * step;
        // The window is cut at both ends of the input, so samples beyond them count as silence.
        const auto first = std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(std::ceil(centre - halfWidth)));
        const auto end = std::min<std::ptrdiff_t>(last, static_cast<std::ptrdiff_t>(std::floor(centre + halfWidth)));
        double sum = 0.0;
        for (auto i = first; i <= end; ++i) {
            const double offset = centre - static_cast<double>(i);
            sum += input[static_cast<std::size_t>(i)] * 2.0 * cutoff * Sinc(2.0 * cutoff * offset) *
                   Blackman(offset / halfWidth);
        }
        // Filter overshoot near sharp edges can pass full scale, hence the clamp.
        output[j] = static_cast<float>(std::clamp(sum, -1.0, 1.0));
    }
    return output;
}

}  // namespace toytrain::audio
