/*
 * Holds the tables through which the generic helpers map these enumerations to names and back. The
 * arrays are static, so the returned spans stay valid; a value without an entry prints as its
 * number and cannot be parsed.
 */
#include "common/ConnectionState.h"
#include "common/TrainConnectAction.h"

namespace toytrain::common {

std::span<const common::EnumName<ConnectionState>> NameTable(ConnectionState)
{
    using E = ConnectionState;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Connecting),
        TOYTRAIN_NAMED(Connected),
        TOYTRAIN_NAMED(Disconnected),
    };
    return entries;
}

std::span<const common::EnumName<TrainConnectAction>> NameTable(TrainConnectAction)
{
    using E = TrainConnectAction;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(None),
        TOYTRAIN_NAMED(FactoryReset),
        TOYTRAIN_NAMED(TransmitNewContent),
    };
    return entries;
}

}  // namespace toytrain::common
