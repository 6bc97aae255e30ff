/*
 * Turns the stream held in a sound slot of the simulated engine into samples or a clip. DecodeSlot
 * hands the stored bytes to the codec and throws when the slot has none; TryGetSlotClip builds on
 * it and turns such exceptions into a logged warning and an empty result.
 */
#include "sim/SlotPlayback.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "nuocodec/NuoCodec.h"
#include "sim/SimulatedTrainEngine.h"

namespace toytrain::sim {

std::vector<std::int16_t> SlotPlayback::DecodeSlot(const SimulatedTrainEngine& engine, std::uint8_t slot)
{
    const common::Bytes* stream = engine.SlotContent(slot);
    if (!stream) throw common::ArgumentError(fmt::format("Sound slot {0} holds no uploaded stream.", slot));
    return nuocodec::NuoCodec::Decode(*stream);
}

std::optional<platform::AudioClipPtr> SlotPlayback::TryGetSlotClip(const SimulatedTrainEngine& engine,
                                                                   std::uint8_t slot)
{
    try {
        const auto samples = DecodeSlot(engine, slot);
        std::vector<float> floats(samples.size());
        // Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5; the largest sample, 32767, stays
        // just under 1.
        for (std::size_t i = 0; i < samples.size(); ++i) floats[i] = static_cast<float>(samples[i]) / 32768.0f;
        return std::make_shared<platform::AudioClip>(fmt::format("Slot {0}", slot), SampleRate, 1, std::move(floats));
    } catch (const std::exception& error) {
        common::Log::Warning("Sound slot {0} cannot be played: {1}", slot, error.what());
        return std::nullopt;
    }
}

}  // namespace toytrain::sim
