/*
 * Passes the audio on to the native binding, keeping no state of its own.
 */
#include "audio/NuvotonEncoder.h"

#include "audio/NativeBindingsNuvoton.h"

namespace toytrain::audio {

common::Bytes NuvotonEncoder::EncodeAudio(const common::Bytes& audioBytes) const
{
    return NativeBindingsNuvoton::EncodeAudio(audioBytes);
}

}  // namespace toytrain::audio
