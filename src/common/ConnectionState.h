#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::common {

/// State of the link to the engine, as raised to the screens.
enum class ConnectionState { Connecting = 0, Connected = 1, Disconnected = 2 };

TOYTRAIN_ENUM_NAMES(ConnectionState, "ConnectionState");

}  // namespace toytrain::common
