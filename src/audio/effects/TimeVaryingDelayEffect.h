#pragma once

#include <cstdint>

#include "audio/effects/AudioEffect.h"

namespace toytrain::effects {

/// A short delay whose length wobbles at 2 Hz between -6 and +18 samples, with feedback.
class TimeVaryingDelayEffect : public AudioEffect {
public:
    static constexpr float DELAY = 0.0005f;
    static constexpr float FEEDBACK = 0.3f;
    static constexpr float DRY_WET = 0.55f;
    static constexpr float MODULATION_FREQUENCY = 2.0f;
    static constexpr float MODULATION_AMOUNT = 0.001f;
    static constexpr int MAX_TOTAL_SAMPLES = 102000;

    /// The current delay in samples; negative values read ahead of the current sample.
    std::int32_t delaySamples = 0;

    std::vector<float> Apply(const std::vector<float>& data) override;

    /// The delay at output index i, in single precision as Apply computes it.
    static std::int32_t DelaySamplesAt(int i);
};

}  // namespace toytrain::effects
