/*
 * Computes one reverb output vector: Execute sums the delayed input vectors, and Mix blends in the
 * dry one.
 */
#include "audio/effects/ConvolutionJob.h"

namespace toytrain::effects {

Float4 ConvolutionJob::DataAt(int n) const
{
    return n >= 0 && static_cast<std::size_t>(n) < data.size() ? data[static_cast<std::size_t>(n)] : Float4{};
}

void ConvolutionJob::Execute(int n) const
{
    Float4 sum{};
    // With n = 9, taps 0, 1 and 2 read vectors 9, 5 and 1; tap 3 would need vector -3, before the
    // start.
    for (std::size_t i = 0; i < impulse.size() && n - 4 * static_cast<int>(i) >= 0; ++i) {
        sum = sum + impulse[i] * DataAt(n - 4 * static_cast<int>(i));
    }
    Mix(n, sum);
}

void ConvolutionJob::Mix(int n, const Float4& wet) const
{
    const Float4 dry = DataAt(n);
    result[static_cast<std::size_t>(n)] = {Mix(wet.x, dry.x, dryWet), Mix(wet.y, dry.y, dryWet),
                                           Mix(wet.z, dry.z, dryWet), Mix(wet.w, dry.w, dryWet)};
}

}  // namespace toytrain::effects
