#pragma once

#include <cstdint>
#include <istream>
#include <limits>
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

    /// What a file read from a stream may hold.
    struct Bounds {
        std::uint32_t lowestFrequency = 0;
        std::uint32_t highestFrequency = 0xFFFFFFFF;
        /// Samples past this length are left unread.
        double maxSeconds = std::numeric_limits<double>::infinity();
    };
    /// The clip `name` of a WAV file in `file`, reading no more than its chunk headers, its
    /// format and the samples of its first `bounds.maxSeconds`; other chunks are skipped
    /// unread. Throws common::ArgumentError, naming the file as `shownName`, for anything
    /// `Read` refuses, for a rate outside the bounds, and when the stream cannot be read.
    static platform::AudioClipPtr Read(std::istream& file, const std::string& name, const std::string& shownName,
                                       const Bounds& bounds);
    /// A mono 32-bit float WAV file.
    static common::Bytes WriteFloatMono(std::span<const float> samples, int frequency);
};

}  // namespace toytrain::effects
