#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::link {

/// Android releases by the API level they report.
enum class AndroidApiLevel {
    Android6 = 23,
    Android7 = 24,
    Android7_1 = 25,
    Android8 = 26,
    Android8_1 = 27,
    Android9 = 28,
    Android10 = 29,
    Android11 = 30,
    Android12 = 31,
};

TOYTRAIN_ENUM_NAMES(AndroidApiLevel, "AndroidApiLevel");

}  // namespace toytrain::link
