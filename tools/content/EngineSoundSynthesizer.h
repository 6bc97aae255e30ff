#pragma once

#include <vector>

#include "sim/FactorySounds.h"

namespace toytrain::content {

/// Stand-ins for the sounds an engine has from the factory, for desks without a train: each as
/// long as the engine's own sound, in its voice and at its pitch, synthesised with IEEE
/// arithmetic only (no libm), so every machine makes the same samples.
class EngineSoundSynthesizer {
public:
    static constexpr int SampleRate = 22050;

    /// The samples of a stand-in `seconds` long.
    static int SampleCount(double seconds);
    /// The stand-in of a factory sound, as floats whose loudest sample has the magnitude its
    /// voice is meant to have; the first and last samples are silent.
    static std::vector<float> StandIn(const sim::FactorySounds::Sound& sound);
};

}  // namespace toytrain::content
