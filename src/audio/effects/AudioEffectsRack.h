#pragma once

#include <memory>
#include <vector>

#include "audio/effects/AudioEffect.h"

namespace toytrain::effects {

/// Effects run one after the other, each on the previous one's output.
class AudioEffectsRack : public AudioEffect {
public:
    explicit AudioEffectsRack(std::vector<std::unique_ptr<AudioEffect>> effects) : _effects(std::move(effects)) {}

    std::vector<float> Apply(const std::vector<float>& data) override;

    const std::vector<std::unique_ptr<AudioEffect>>& Effects() const { return _effects; }

private:
    std::vector<std::unique_ptr<AudioEffect>> _effects;
};

}  // namespace toytrain::effects
