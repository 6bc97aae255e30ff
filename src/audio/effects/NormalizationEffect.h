#pragma once

#include "audio/effects/AudioEffect.h"

namespace toytrain::effects {

/// Scales the take so that its loudest sample becomes +-1.
class NormalizationEffect : public AudioEffect {
public:
    /// A silent take has an infinite scale and comes out as not-a-number, which the silence
    /// cut and the byte conversion treat as 0.
    std::vector<float> Apply(const std::vector<float>& data) override;
};

}  // namespace toytrain::effects
