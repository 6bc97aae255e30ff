#include "audio/effects/ConvolutionJob.h"

namespace toytrain::effects {

Float4 ConvolutionJob::DataAt(int n) const
{
    return n >= 0 && static_cast<std::size_t>(n) < data.size() ? data[static_cast<std::size_t>(n)] : Float4{};
}

void ConvolutionJob::Execute(int n) const
{
    Float4 sum{};
    for (std::size_t i = 0; i < impulse.size() && n - 4 * static_cast<int>(i) >= 0; ++i) {
        sum = sum + impulse[i] * DataAt(n - 4 * static_cast<int>(i));
    }
    const Float4 dry = DataAt(n);
    Float4& mixed = result[static_cast<std::size_t>(n)];
    for (int lane = 0; lane < 4; ++lane) mixed[lane] = Mix(sum[lane], dry[lane], dryWet);
}

}  // namespace toytrain::effects
