#pragma once

#include "audio/effects/AudioEffect.h"

namespace toytrain::effects {

/// A long echo: each repeat 0.4 s after the last, a quarter as loud.
class EchoEffect : public AudioEffect {
public:
    static constexpr float DELAY = 0.4f;
    static constexpr float FEEDBACK = 0.25f;
    static constexpr float DRY_WET = 0.95f;
    /// 8.5 s at 12 kHz: the longest take, so that its echoes fit without reallocation.
    static constexpr int MAX_TOTAL_SAMPLES = 102000;
    static constexpr int DELAY_SAMPLES = 4800;

    std::vector<float> Apply(const std::vector<float>& data) override;
};

}  // namespace toytrain::effects
