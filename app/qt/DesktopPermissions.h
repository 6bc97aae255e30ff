#pragma once

#include "platform/IPermissions.h"

namespace toytrain::app {

/// A desktop asks for no runtime permissions: every one counts as granted, and a request is
/// answered Granted in the next frame, as a platform would answer.
class DesktopPermissions : public platform::IPermissions {
public:
    bool IsGranted(const std::string&) const override { return true; }
    void Request(const std::string& permission, std::function<void(platform::PermissionResult)> onResult) override;
};

}  // namespace toytrain::app
