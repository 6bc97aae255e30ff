/*
 * Maps the platform to one of three rule sets and answers permission checks and requests from it.
 * Android asks the platform service, iOS and desktop count as granted, and an unknown platform
 * gets an answer of its own in each method. Requests end in RequestAndroidPermission or in a
 * direct call of the callback, which may be empty and is therefore tested before it is called.
 */
#include "toytrain/link/Permissions.h"

#include "common/Errors.h"
#include "platform/Services.h"
#include "toytrain/link/AndroidApiLevelUtils.h"

namespace toytrain::link {

using platform::PermissionResult;
using platform::PlatformKind;
using platform::Services;

namespace {
enum class PermissionRules { Android, NoneAtRunTime, Unknown };

// The switch has no default, so a platform value outside the three cases falls through to Unknown
// instead of being taken for one of them.
PermissionRules RulesOfThisPlatform()
{
    switch (Services::Device().Platform()) {
    case PlatformKind::Android: return PermissionRules::Android;
    case PlatformKind::IOS:
    case PlatformKind::Desktop: return PermissionRules::NoneAtRunTime;
    }
    return PermissionRules::Unknown;
}
}  // namespace

bool Permissions::IsGranted(const std::string& permission) { return Services::Permissions().IsGranted(permission); }

bool Permissions::UsesBluetoothScanPermissions() { return AndroidApiLevelUtils::IsEqualOrHigherThan(AndroidApiLevel::Android12); }

// Unlike the request, which reports false on an unknown platform, this check throws there, so
// callers must be ready for the exception.
bool Permissions::HasBluetoothPermissions()
{
    switch (RulesOfThisPlatform()) {
    case PermissionRules::Android:
        if (!UsesBluetoothScanPermissions()) return IsGranted(ACCESS_FINE_LOCATION);
        // One of the two is not enough: with scan granted and connect missing the result is false.
        return IsGranted(BLUETOOTH_SCAN) && IsGranted(BLUETOOTH_CONNECT);
    case PermissionRules::NoneAtRunTime: return true;
    case PermissionRules::Unknown: break;
    }
    throw common::PlatformNotSupportedError("Bluetooth permission state unknown on current platform");
}

void Permissions::RequestBluetoothPermission(PermissionCallback isPermissionGrantedCallback)
{
    switch (RulesOfThisPlatform()) {
    case PermissionRules::Android:
        if (!UsesBluetoothScanPermissions()) {
            RequestAndroidPermission(ACCESS_FINE_LOCATION, std::move(isPermissionGrantedCallback));
            return;
        }
        // The callback moves into the lambda because the user's answer can come long after this
        // call has returned. A refused scan ends the chain with false and connect is not asked
        // for; a granted one hands the callback on, so connect's answer becomes the only one the
        // caller gets.
        RequestAndroidPermission(BLUETOOTH_SCAN, [callback = std::move(isPermissionGrantedCallback)](bool granted) {
            if (granted) {
                RequestAndroidPermission(BLUETOOTH_CONNECT, callback);
            } else if (callback) {
                callback(false);
            }
        });
        return;
    case PermissionRules::NoneAtRunTime:
        // The callback runs before this method returns, so the caller must have its own state
        // ready before asking.
        if (isPermissionGrantedCallback) isPermissionGrantedCallback(true);
        return;
    case PermissionRules::Unknown: break;
    }
    // Nothing can grant it here; an answer still has to come.
    if (isPermissionGrantedCallback) isPermissionGrantedCallback(false);
}

// An unknown platform does not throw here as it does for Bluetooth: the question goes on to the
// platform's permission service.
bool Permissions::HasMicrophonePermissions()
{
    if (RulesOfThisPlatform() == PermissionRules::NoneAtRunTime) return true;
    return IsGranted(RECORD_AUDIO);
}

void Permissions::RequestMicrophonePermission(PermissionCallback isPermissionGrantedCallback)
{
    switch (RulesOfThisPlatform()) {
    case PermissionRules::Android: RequestAndroidPermission(RECORD_AUDIO, std::move(isPermissionGrantedCallback)); return;
    case PermissionRules::NoneAtRunTime:
        if (isPermissionGrantedCallback) isPermissionGrantedCallback(true);
        return;
    case PermissionRules::Unknown: break;
    }
    if (isPermissionGrantedCallback) isPermissionGrantedCallback(false);
}

void Permissions::RequestAndroidPermission(const std::string& permission, PermissionCallback isPermissionGrantedCallback)
{
    if (IsGranted(permission)) {
        if (isPermissionGrantedCallback) isPermissionGrantedCallback(true);
        return;
    }
    // Denied and denied-never-ask-again both leave the permission missing.
    Services::Permissions().Request(permission, [callback = std::move(isPermissionGrantedCallback)](PermissionResult result) {
        // The platform's result shrinks to a yes or no: Granted gives true, every other result
        // false.
        if (callback) callback(result == PermissionResult::Granted);
    });
}

}  // namespace toytrain::link
