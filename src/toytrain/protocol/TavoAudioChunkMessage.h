#pragma once

#include <cstdint>
#include <span>

#include "common/Bytes.h"
#include "toytrain/protocol/ITavoMessage.h"

namespace toytrain::protocol {

/// One raw packet of a sound upload, written exactly as given (no frame, no checksum).
class TavoAudioChunkMessage final : public ITavoMessage {
public:
    /// Keeps a private copy of the data.
    explicit TavoAudioChunkMessage(std::span<const std::uint8_t> data);

    common::Bytes RawBytes() const override { return _rawBytes; }

    /// Always false; the paced sender chooses the write procedure by the packet's position.
    bool SendWithResponseFromBluetoothLayer() const override { return false; }

private:
    common::Bytes _rawBytes;
};

}  // namespace toytrain::protocol
