#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::link {

/// The stage at which a connection attempt failed.
enum class TavoConnectionErrorKind { PermissionsError = 0, InitializationError = 1, ConnectionError = 2 };

TOYTRAIN_ENUM_NAMES(TavoConnectionErrorKind, "TavoConnectionErrorKind");

}  // namespace toytrain::link
