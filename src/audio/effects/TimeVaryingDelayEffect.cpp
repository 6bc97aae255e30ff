#include "audio/effects/TimeVaryingDelayEffect.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"

namespace toytrain::effects {

namespace {

constexpr float Frequency = 12000.0f;
// 2 pi times the modulation frequency, as a float literal.
constexpr float ModulationRadiansPerSecond = 12.566371f;

/// The mean of the samples `delay` and `delay + 1` back; outside the array counts as silence
/// (the modulation never reaches there for a full-length buffer, this only keeps it so).
float Filter(const std::vector<float>& a, std::ptrdiff_t i, std::ptrdiff_t delay)
{
    const auto at = [&a](std::ptrdiff_t index) {
        return index >= 0 && index < static_cast<std::ptrdiff_t>(a.size()) ? a[static_cast<std::size_t>(index)] : 0.0f;
    };
    const float current = at(i - delay);
    return current + (at(i - delay - 1) - current) * 0.5f;
}

}  // namespace

std::int32_t TimeVaryingDelayEffect::DelaySamplesAt(int i)
{
    const float phase = (static_cast<float>(i) * ModulationRadiansPerSecond) / Frequency;
    const auto sine = static_cast<float>(std::sin(static_cast<double>(phase)));
    return static_cast<std::int32_t>((sine * MODULATION_AMOUNT + DELAY) * Frequency);
}

std::vector<float> TimeVaryingDelayEffect::Apply(const std::vector<float>& data)
{
    delaySamples = static_cast<std::int32_t>(DELAY * Frequency);
    if (data.size() > static_cast<std::size_t>(MAX_TOTAL_SAMPLES)) {
        common::Log::Error("Input data was longer than what {0} can handle ({1} > {2}), all excess data will be lost.",
                           "TimeVaryingDelayEffect", data.size(), MAX_TOTAL_SAMPLES);
    }
    const auto total = static_cast<std::size_t>(MAX_TOTAL_SAMPLES);
    std::vector<float> y(total), w(total), f(total), x(total);
    std::copy_n(data.begin(), std::min(data.size(), total), x.begin());

    const float wetWeight = 1.0f - DRY_WET;
    for (std::size_t i = 0; i < total; ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        delaySamples = DelaySamplesAt(static_cast<int>(i));
        if (index >= delaySamples + 1) {
            w[i] = Filter(x, index, delaySamples) * wetWeight;
            // With a delay of zero or less this reads outputs not yet written, which are 0.
            f[i] = Filter(y, index, delaySamples) * FEEDBACK;
        }
        y[i] = std::clamp(x[i] * DRY_WET + w[i] + f[i], -1.0f, 1.0f);
    }
    return CutoffSilence(y);
}

}  // namespace toytrain::effects
