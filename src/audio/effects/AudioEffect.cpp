#include "audio/effects/AudioEffect.h"

#include <cmath>

#include "audio/effects/AudioEffectsRack.h"
#include "audio/effects/ConvolutionReverb.h"
#include "audio/effects/EchoEffect.h"
#include "audio/effects/NormalizationEffect.h"
#include "audio/effects/TimeVaryingDelayEffect.h"

namespace toytrain::effects {

bool AudioEffect::TryGetEffect(SoundTarget soundTarget, std::unique_ptr<AudioEffect>& effect)
{
    effect.reset();
    switch (soundTarget) {
    case SoundTarget::CanyonActionTunnel:
        effect = std::make_unique<EchoEffect>();
        return true;
    case SoundTarget::MoonlitStation:
    case SoundTarget::DuskTunnel: {
        std::vector<std::unique_ptr<AudioEffect>> stages;
        stages.push_back(std::make_unique<TimeVaryingDelayEffect>());
        stages.push_back(std::make_unique<ConvolutionReverb>());
        stages.push_back(std::make_unique<NormalizationEffect>());
        effect = std::make_unique<AudioEffectsRack>(std::move(stages));
        return true;
    }
    default:
        return false;
    }
}

std::vector<float> AudioEffect::CutoffSilence(const std::vector<float>& data)
{
    // An empty input has no last sample to look at; it stays empty.
    if (data.empty()) return {};
    auto k = static_cast<std::ptrdiff_t>(data.size()) - 1;
    // Not-a-number counts as silent: the loop stops only on a magnitude above the threshold.
    while (k > MIN_KEPT_INDEX && !(std::fabs(data[static_cast<std::size_t>(k)]) > MIN_VOLUME)) --k;
    return {data.begin(), data.begin() + k};
}

}  // namespace toytrain::effects
