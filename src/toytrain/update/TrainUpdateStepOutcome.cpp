/*
 * Supplies the names of the step outcomes; the enum parameter goes unread and only its type picks
 * this overload.
 */
#include "toytrain/update/TrainUpdateStepOutcome.h"

namespace toytrain::update {

std::span<const common::EnumName<TrainUpdateStepOutcome>> NameTable(TrainUpdateStepOutcome)
{
    using E = TrainUpdateStepOutcome;
    // Static because the returned span only points into the array, which must outlive the call.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Confirmed),   TOYTRAIN_NAMED(Refused),  TOYTRAIN_NAMED(TimedOut),
        TOYTRAIN_NAMED(LinkLost),    TOYTRAIN_NAMED(Unreadable), TOYTRAIN_NAMED(TooShort),
        TOYTRAIN_NAMED(Undecodable), TOYTRAIN_NAMED(Cancelled),
    };
    return entries;
}

}  // namespace toytrain::update
