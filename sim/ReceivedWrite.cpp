/*
 * Supplies the names under which the kinds of received writes are shown.
 */
#include "sim/ReceivedWrite.h"

namespace toytrain::sim {

std::span<const common::EnumName<ReceivedWrite::Kind>> NameTable(ReceivedWrite::Kind)
{
    using E = ReceivedWrite::Kind;
    // Static, because the returned span only points at the table.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Command),
        TOYTRAIN_NAMED(UploadHeader),
        TOYTRAIN_NAMED(UploadPacket),
        TOYTRAIN_NAMED(RefusedPacket),
        TOYTRAIN_NAMED(Dropped),
    };
    return entries;
}

}  // namespace toytrain::sim
