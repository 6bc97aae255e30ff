#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::common {

/// The parental action to run on the next connection.
enum class TrainConnectAction { None = 0, FactoryReset = 1, TransmitNewContent = 2 };

TOYTRAIN_ENUM_NAMES(TrainConnectAction, "TrainConnectAction");

}  // namespace toytrain::common
