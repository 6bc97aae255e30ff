#pragma once

#include "common/Bytes.h"

namespace toytrain::audio {

/// The call into the chip maker's encoder. The Android build reaches the encoder class named
/// below through the Java bridge (docs/android.md); this build has no Android and calls the
/// stand-in codec (nuocodec) directly.
class NativeBindingsNuvoton {
public:
    static constexpr const char* NATIVE_BINDINGS_NUVOTON_CLASS = "com.nuvoton.nuoneex.MainActivity";

    /// Encodes 16-bit little-endian PCM at 12 kHz; a failure of the codec reaches the caller.
    static common::Bytes EncodeAudio(const common::Bytes& audio);
};

}  // namespace toytrain::audio
