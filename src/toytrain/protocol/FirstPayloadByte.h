#pragma once

#include <cstdint>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// What the notification readers read: the first payload byte, 0 when there is none.
inline std::uint8_t FirstPayloadByte(const TavoCommandMessage& message)
{
    const auto& payload = message.Payload();
    return payload && !payload->empty() ? payload->front() : 0;
}

}  // namespace toytrain::protocol
