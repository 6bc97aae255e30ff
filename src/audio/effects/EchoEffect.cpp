/*
 * Mixes a take with a delayed copy of itself and of its own output, over a fixed-length buffer
 * whose zero padding lets the echoes ring on until CutoffSilence trims them.
 */
#include "audio/effects/EchoEffect.h"

#include <algorithm>

#include "common/Log.h"

namespace toytrain::effects {

std::vector<float> EchoEffect::Apply(const std::vector<float>& data)
{
    if (data.size() > static_cast<std::size_t>(MAX_TOTAL_SAMPLES)) {
        common::Log::Error("Input data was longer than what {0} can handle ({1} > {2}), all excess data will be lost.",
                           "EchoEffect", data.size(), MAX_TOTAL_SAMPLES);
    }
    const auto total = static_cast<std::size_t>(MAX_TOTAL_SAMPLES);
    std::vector<float> y(total), d(total), f(total), x(total);
    std::copy_n(data.begin(), std::min(data.size(), total), x.begin());

    const float dryWeight = 1.0f - DRY_WET;
    for (std::size_t i = 0; i < total; ++i) {
        if (i >= DELAY_SAMPLES) {
            d[i] = x[i - DELAY_SAMPLES] * dryWeight;
            // The feedback takes the delayed output, its dry part included.
            f[i] = y[i - DELAY_SAMPLES] * FEEDBACK;
        }
        // A lone 1 at sample 0 gives 0.95 there, 0.05 + 0.2375 = 0.2875 at sample 4800 and about
        // 0.072 at 9600.
        y[i] = std::clamp(x[i] * DRY_WET + d[i] + f[i], -1.0f, 1.0f);
    }
    return CutoffSilence(y);
}

}  // namespace toytrain::effects
