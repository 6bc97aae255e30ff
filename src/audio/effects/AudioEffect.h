#pragma once

#include <memory>
#include <vector>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::effects {

/// A voice effect run offline over a whole take (floats in -1..1, one channel, 12 kHz). Every
/// effect returns a new array, leaves its input untouched and cuts trailing silence off.
class AudioEffect {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    virtual ~AudioEffect() = default;

    virtual std::vector<float> Apply(const std::vector<float>& data) = 0;

    /// A fresh effect for the accessories that have one; false (and no effect) for the rest.
    /// A reverb built without ReverbSettings in the scenes throws.
    static bool TryGetEffect(SoundTarget soundTarget, std::unique_ptr<AudioEffect>& effect);

protected:
    static constexpr float MIN_VOLUME = 0.0025f;
    /// Samples the cut always keeps (one second less one).
    static constexpr int MIN_KEPT_INDEX = 11999;

    /// The samples before the last one louder than MIN_VOLUME, or at least the first 11,999.
    static std::vector<float> CutoffSilence(const std::vector<float>& data);
};

}  // namespace toytrain::effects
