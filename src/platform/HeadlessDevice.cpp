/*
 * Returns the API level from a plain field, but throws unless the platform field says Android.
 */
#include "platform/HeadlessDevice.h"

#include "common/Errors.h"

namespace toytrain::platform {

int HeadlessDevice::AndroidApiLevel() const
{
    if (platform != PlatformKind::Android) {
        throw common::PlatformNotSupportedError("The Android API level can only be read on Android.");
    }
    return androidApiLevel;
}

}  // namespace toytrain::platform
