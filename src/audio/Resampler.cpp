#include "audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <numbers>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::audio {

namespace {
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
    const double halfWidth = ZERO_CROSSINGS / (2.0 * cutoff);
    const auto outputCount =
        static_cast<std::size_t>(static_cast<long double>(input.size()) * toRate / fromRate);
    const auto last = static_cast<std::ptrdiff_t>(input.size()) - 1;
    const auto weight = [&](double offset) {
        return 2.0 * cutoff * Sinc(2.0 * cutoff * offset) * Blackman(offset / halfWidth);
    };

    // Output sample j lies at j × fromRate / toRate input samples: an input sample, `base`, and
    // one of toRate / gcd fractions past it, the same ones over and over. The kernel of each
    // fraction is worked out once where they are few, at every output sample where they are not.
    const std::int64_t divisor = std::gcd(fromRate, toRate);
    const std::int64_t fractions = toRate / divisor;
    const auto taps = static_cast<std::int64_t>(2.0 * halfWidth) + 2;
    // A table pays where its kernels are used again.
    const bool tabled = fractions * taps <= MAX_KERNEL_TABLE && fractions < static_cast<std::int64_t>(outputCount);
    struct Kernel {
        std::ptrdiff_t first = 0;
        std::vector<double> weights;
    };
    std::vector<Kernel> kernels(tabled ? static_cast<std::size_t>(fractions) : 0);
    for (std::size_t f = 0; f < kernels.size(); ++f) {
        const double fraction = static_cast<double>(static_cast<std::int64_t>(f) * divisor) / toRate;
        auto& kernel = kernels[f];
        kernel.first = static_cast<std::ptrdiff_t>(std::ceil(fraction - halfWidth));
        const auto end = static_cast<std::ptrdiff_t>(std::floor(fraction + halfWidth));
        for (auto k = kernel.first; k <= end; ++k) kernel.weights.push_back(weight(fraction - static_cast<double>(k)));
    }

    std::vector<float> output(outputCount);
    for (std::size_t j = 0; j < outputCount; ++j) {
        const std::int64_t position = static_cast<std::int64_t>(j) * fromRate;
        const auto base = static_cast<std::ptrdiff_t>(position / toRate);
        const std::int64_t remainder = position % toRate;
        const double centre = static_cast<double>(base) + static_cast<double>(remainder) / toRate;
        double sum = 0.0;
        if (tabled) {
            const Kernel& kernel = kernels[static_cast<std::size_t>(remainder / divisor)];
            const auto begin = base + kernel.first;
            const auto first = std::max<std::ptrdiff_t>(0, begin);
            const auto end = std::min<std::ptrdiff_t>(last, begin + static_cast<std::ptrdiff_t>(kernel.weights.size()) - 1);
            for (auto i = first; i <= end; ++i) {
                sum += input[static_cast<std::size_t>(i)] * kernel.weights[static_cast<std::size_t>(i - begin)];
            }
        } else {
            const auto first = std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(std::ceil(centre - halfWidth)));
            const auto end = std::min<std::ptrdiff_t>(last, static_cast<std::ptrdiff_t>(std::floor(centre + halfWidth)));
            for (auto i = first; i <= end; ++i) sum += input[static_cast<std::size_t>(i)] * weight(centre - static_cast<double>(i));
        }
        output[j] = static_cast<float>(std::clamp(sum, -1.0, 1.0));
    }
    return output;
}

}  // namespace toytrain::audio
