#pragma once

#include "common/Bytes.h"

namespace toytrain::protocol {

/// Anything the message broker can write to the engine's write characteristic.
class ITavoMessage {
public:
    virtual ~ITavoMessage() = default;

    /// The exact bytes to write.
    virtual common::Bytes RawBytes() const = 0;

    /// True for BLE write-with-response, false for write-without-response.
    virtual bool SendWithResponseFromBluetoothLayer() const = 0;

protected:
    ITavoMessage() = default;
    ITavoMessage(const ITavoMessage&) = default;
    ITavoMessage& operator=(const ITavoMessage&) = default;
};

}  // namespace toytrain::protocol
