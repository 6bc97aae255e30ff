/*
 * Compares the API level the device reports with a release of the enum, whose enumerators carry
 * those numbers, and supplies the enum's name table.
 */
#include "toytrain/link/AndroidApiLevelUtils.h"

#include "platform/Services.h"

namespace toytrain::link {

std::span<const common::EnumName<AndroidApiLevel>> NameTable(AndroidApiLevel)
{
    using E = AndroidApiLevel;
    // Static storage keeps the returned span valid after the call.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Android6),
        TOYTRAIN_NAMED(Android7),
        TOYTRAIN_NAMED(Android7_1),
        TOYTRAIN_NAMED(Android8),
        TOYTRAIN_NAMED(Android8_1),
        TOYTRAIN_NAMED(Android9),
        TOYTRAIN_NAMED(Android10),
        TOYTRAIN_NAMED(Android11),
        TOYTRAIN_NAMED(Android12),
    };
    return entries;
}

bool AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel apiLevel)
{
    // The bound is inclusive: a device reporting 31 passes for Android12, one reporting 30 does
    // not.
    return GetAndroidApiLevel() >= static_cast<int>(apiLevel);
}

int AndroidApiLevelUtils::GetAndroidApiLevel() { return platform::Services::Device().AndroidApiLevel(); }

}  // namespace toytrain::link
