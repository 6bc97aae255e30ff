#include "toytrain/link/AndroidApiLevelUtils.h"

#include "platform/Services.h"

namespace toytrain::link {

std::string ToString(AndroidApiLevel level)
{
    switch (level) {
    case AndroidApiLevel::Android6: return "Android6";
    case AndroidApiLevel::Android7: return "Android7";
    case AndroidApiLevel::Android7_1: return "Android7_1";
    case AndroidApiLevel::Android8: return "Android8";
    case AndroidApiLevel::Android8_1: return "Android8_1";
    case AndroidApiLevel::Android9: return "Android9";
    case AndroidApiLevel::Android10: return "Android10";
    case AndroidApiLevel::Android11: return "Android11";
    case AndroidApiLevel::Android12: return "Android12";
    }
    return std::to_string(static_cast<int>(level));
}

bool AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel apiLevel)
{
    return GetAndroidApiLevel() >= static_cast<int>(apiLevel);
}

int AndroidApiLevelUtils::GetAndroidApiLevel() { return platform::Services::Device().AndroidApiLevel(); }

}  // namespace toytrain::link
