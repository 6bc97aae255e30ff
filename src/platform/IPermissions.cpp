#include "platform/IPermissions.h"

#include <string>

namespace toytrain::platform {

std::string ToString(PermissionResult result)
{
    switch (result) {
    case PermissionResult::Granted: return "Granted";
    case PermissionResult::Denied: return "Denied";
    case PermissionResult::DeniedAndDontAskAgain: return "DeniedAndDontAskAgain";
    }
    return std::to_string(static_cast<int>(result));
}

}  // namespace toytrain::platform
