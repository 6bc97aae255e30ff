/*
 * Hands the PCM bytes straight to the codec library and returns its output.
 */
#include "audio/NativeBindingsNuvoton.h"

#include "nuocodec/NuoCodec.h"

namespace toytrain::audio {

common::Bytes NativeBindingsNuvoton::EncodeAudio(const common::Bytes& audio)
{
    return nuocodec::NuoCodec::Encode(audio);
}

}  // namespace toytrain::audio
