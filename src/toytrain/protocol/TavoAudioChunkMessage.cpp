/*
 * Copies the span's bytes, so the caller may reuse its buffer afterwards.
 */
#include "toytrain/protocol/TavoAudioChunkMessage.h"

namespace toytrain::protocol {

TavoAudioChunkMessage::TavoAudioChunkMessage(std::span<const std::uint8_t> data)
    : _rawBytes(data.begin(), data.end())
{
}

}  // namespace toytrain::protocol
