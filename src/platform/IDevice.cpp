#include "platform/IDevice.h"

#include <string>

namespace toytrain::platform {

std::string ToString(PlatformKind kind)
{
    switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "IOS";
    case PlatformKind::Desktop: return "Desktop";
    }
    return std::to_string(static_cast<int>(kind));
}

}  // namespace toytrain::platform
