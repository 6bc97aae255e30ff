/*
 * Lists each PermissionResult value with its name for the enum-name helpers.
 */
#include "platform/IPermissions.h"

#include <span>

namespace toytrain::platform {

// The unnamed argument only selects the overload; its value is ignored.
std::span<const common::EnumName<PermissionResult>> NameTable(PermissionResult)
{
    using E = PermissionResult;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Granted),
        TOYTRAIN_NAMED(Denied),
        TOYTRAIN_NAMED(DeniedAndDontAskAgain),
    };
    return entries;
}

}  // namespace toytrain::platform
