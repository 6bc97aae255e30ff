#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/AudioClip.h"

namespace toytrain::sim {

class SimulatedTrainEngine;

/// Plays back what the simulated engine stored in a sound slot, the way its chip decodes it:
/// the stored stream through the codec (nuocodec) to 12 kHz PCM.
class SlotPlayback {
public:
    static constexpr int SampleRate = 12000;

    /// The slot's sound as 16-bit samples. Throws common::ArgumentError for an empty slot and
    /// nuocodec::NuoFormatError for a stream the codec cannot play.
    static std::vector<std::int16_t> DecodeSlot(const SimulatedTrainEngine& engine, std::uint8_t slot);

    /// The slot's sound as a clip of floats in -1..1, or nothing, with a logged warning that
    /// says why, when the slot is empty or its stream cannot be played.
    static std::optional<platform::AudioClipPtr> TryGetSlotClip(const SimulatedTrainEngine& engine,
                                                                std::uint8_t slot);
};

}  // namespace toytrain::sim
