#pragma once

#include <cstdint>

#include "common/EnumNames.h"

namespace toytrain::protocol {

/// What an entry of a message array means to the executor that runs it.
enum class TavoCommandMessageType : std::int32_t {
    SendMessage = 0,      ///< write the entry's raw bytes to the engine
    TimeDelay = 1,        ///< pause for the entry's delay before the next entry
    WaitForResponse = 2,  ///< wait until a message with the entry's identifier arrives
};

TOYTRAIN_ENUM_NAMES(TavoCommandMessageType, "TavoCommandMessageType");

}  // namespace toytrain::protocol
