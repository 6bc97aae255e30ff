/*
 * Lists each PlatformKind value with its name for the enum-name helpers.
 */
#include "platform/IDevice.h"

#include <span>

namespace toytrain::platform {

std::span<const common::EnumName<PlatformKind>> NameTable(PlatformKind)
{
    using E = PlatformKind;
    // Static, because the returned span merely points at it.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Android),
        TOYTRAIN_NAMED(IOS),
        TOYTRAIN_NAMED(Desktop),
    };
    return entries;
}

}  // namespace toytrain::platform
