/*
 * Finds the largest magnitude in the take, then multiplies every sample by its reciprocal.
 */
#include "audio/effects/NormalizationEffect.h"

#include <algorithm>
#include <cmath>

namespace toytrain::effects {

std::vector<float> NormalizationEffect::Apply(const std::vector<float>& data)
{
    if (data.empty()) return {};
    const auto [minimum, maximum] = std::minmax_element(data.begin(), data.end());
    // Either end may be the louder one: with -0.8 and 0.5 the scale is 1.25, giving -1 and 0.625.
    const float peak = std::max(std::fabs(*minimum), std::fabs(*maximum));
    const float scale = 1.0f / peak;
    std::vector<float> result(data.size());
    std::transform(data.begin(), data.end(), result.begin(), [scale](float s) { return s * scale; });
    return result;
}

}  // namespace toytrain::effects
