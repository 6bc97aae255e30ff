#pragma once

#include "common/Bytes.h"

namespace toytrain::audio {

/// The record-and-transmit flow's encoder: 16-bit PCM in, the engine's compressed stream out.
class NuvotonEncoder {
public:
    /// Forwards to NativeBindingsNuvoton::EncodeAudio and returns its result unchanged.
    common::Bytes EncodeAudio(const common::Bytes& audioBytes) const;
};

}  // namespace toytrain::audio
