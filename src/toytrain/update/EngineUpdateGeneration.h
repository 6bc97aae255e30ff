#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::update {

/// The release of an accessory set; its name is also the folder its sound files lie in.
enum class EngineUpdateGeneration { Spring2021 = 0, Summer2021 = 1, Spring2022 = 2, Fall2022 = 3 };

TOYTRAIN_ENUM_NAMES(EngineUpdateGeneration, "EngineUpdateGeneration");

}  // namespace toytrain::update
