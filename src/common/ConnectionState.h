#pragma once

#include <string>

namespace toytrain::common {

/// State of the link to the engine, as raised to the screens.
enum class ConnectionState { Connecting = 0, Connected = 1, Disconnected = 2 };

std::string ToString(ConnectionState state);

}  // namespace toytrain::common
