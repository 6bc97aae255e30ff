#pragma once

#include <string>

namespace toytrain::link {

/// The stage at which a connection attempt failed.
enum class TavoConnectionErrorKind { PermissionsError = 0, InitializationError = 1, ConnectionError = 2 };

std::string ToString(TavoConnectionErrorKind kind);

}  // namespace toytrain::link
