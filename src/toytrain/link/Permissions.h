#pragma once

#include <functional>
#include <string>

namespace toytrain::link {

/// The runtime permissions that BLE scanning and the microphone need. Only Android asks for them
/// at run time; elsewhere both count as granted and a request is answered at once with true, so
/// that no caller waits for an answer that never comes.
class Permissions {
public:
    using PermissionCallback = std::function<void(bool isPermissionGranted)>;

    static constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* BLUETOOTH_SCAN = "android.permission.BLUETOOTH_SCAN";
    static constexpr const char* BLUETOOTH_CONNECT = "android.permission.BLUETOOTH_CONNECT";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";

    /// Up to API level 30 the fine location; from 31 on both scan and connect. Fails with
    /// `common::PlatformNotSupportedError` on a platform of unknown kind.
    static bool HasBluetoothPermissions();
    /// From API level 31 on, scan first and connect only once scan was granted.
    static void RequestBluetoothPermission(PermissionCallback isPermissionGrantedCallback);
    static bool HasMicrophonePermissions();
    static void RequestMicrophonePermission(PermissionCallback isPermissionGrantedCallback);

private:
    /// A permission already granted is answered at once, without asking the user.
    static void RequestAndroidPermission(const std::string& permission, PermissionCallback isPermissionGrantedCallback);
    static bool IsGranted(const std::string& permission);
    static bool UsesBluetoothScanPermissions();
};

}  // namespace toytrain::link
