#pragma once

#include "toytrain/link/AndroidApiLevel.h"

namespace toytrain::link {

/// The device's Android API level, read anew on every call.
class AndroidApiLevelUtils {
public:
    /// Passes on the error of a device whose API level cannot be read (one that is not Android).
    static bool IsEqualOrHigherThan(AndroidApiLevel apiLevel);

private:
    static int GetAndroidApiLevel();
};

}  // namespace toytrain::link
