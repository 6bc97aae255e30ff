/*
 * Supplies the printable names of the upload outcomes from a static table, so the returned span
 * stays valid after the call.
 */
#include "toytrain/link/UploadOutcome.h"

namespace toytrain::link {

std::span<const common::EnumName<UploadOutcome>> NameTable(UploadOutcome)
{
    using E = UploadOutcome;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Confirmed),
        TOYTRAIN_NAMED(Refused),
        TOYTRAIN_NAMED(Cancelled),
        TOYTRAIN_NAMED(LinkLost),
        TOYTRAIN_NAMED(TimedOut),
    };
    return entries;
}

}  // namespace toytrain::link
