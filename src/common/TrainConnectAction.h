#pragma once

#include <string>

namespace toytrain::common {

/// The parental action to run on the next connection.
enum class TrainConnectAction { None = 0, FactoryReset = 1, TransmitNewContent = 2 };

std::string ToString(TrainConnectAction action);

}  // namespace toytrain::common
