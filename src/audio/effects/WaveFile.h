#pragma once

#include <span>
#include <string>

#include "common/Bytes.h"
#include "platform/AudioClip.h"

namespace toytrain::effects {

/// RIFF WAVE files of 16-bit PCM or 32-bit float samples.
class WaveFile {
public:
    /// The samples of a WAV file as a clip; throws common::ArgumentError, saying what is wrong,
    /// for anything else. Never reads outside `content`.
    static platform::AudioClipPtr Read(std::span<const std::uint8_t> content, const std::string& name);
    /// A mono 32-bit float WAV file.
    static common::Bytes WriteFloatMono(std::span<const float> samples, int frequency);
};

}  // namespace toytrain::effects
