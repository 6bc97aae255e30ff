/*
 * Each stage replaces the working copy, so their order matters; with no stages only the silence
 * cut applies.
 */
#include "audio/effects/AudioEffectsRack.h"

namespace toytrain::effects {

std::vector<float> AudioEffectsRack::Apply(const std::vector<float>& data)
{
    std::vector<float> samples = data;
    for (const auto& effect : _effects) samples = effect->Apply(samples);
    return CutoffSilence(samples);
}

}  // namespace toytrain::effects
