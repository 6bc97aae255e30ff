#pragma once

#include <functional>
#include <string>

#include "common/EnumNames.h"

namespace toytrain::platform {

enum class PermissionResult { Granted = 0, Denied = 1, DeniedAndDontAskAgain = 2 };

TOYTRAIN_ENUM_NAMES(PermissionResult, "PermissionResult");

/// Runtime permissions ("android.permission.BLUETOOTH_SCAN", ...).
///
/// Threads: the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). The answer to `Request` is handed to `engine::MainThread::Post`,
/// whichever thread the system answers on, so `onResult` runs on the main thread.
class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual bool IsGranted(const std::string& permission) const = 0;
    /// Asks the user; `onResult` is called once, on the main thread, in a later frame.
    virtual void Request(const std::string& permission, std::function<void(PermissionResult)> onResult) = 0;
};

}  // namespace toytrain::platform
