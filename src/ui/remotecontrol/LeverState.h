#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::remotecontrol {

/// The nine positions of the speed lever, top to bottom.
enum class LeverState {
    Forward4 = 0,
    Forward3 = 1,
    Forward2 = 2,
    Forward1 = 3,
    Neutral = 4,
    Backward1 = 5,
    Backward2 = 6,
    Backward3 = 7,
    Backward4 = 8,
};

TOYTRAIN_ENUM_NAMES(LeverState, "LeverState");

}  // namespace toytrain::remotecontrol
