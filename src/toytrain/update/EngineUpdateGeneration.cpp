/*
 * Supplies the table of generation names, which `TrainUpdateAudioFile` uses as folder names.
 */
#include "toytrain/update/EngineUpdateGeneration.h"

namespace toytrain::update {

std::span<const common::EnumName<EngineUpdateGeneration>> NameTable(EngineUpdateGeneration)
{
    using E = EngineUpdateGeneration;
    // Static, so that the returned span stays valid.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Spring2021),
        TOYTRAIN_NAMED(Summer2021),
        TOYTRAIN_NAMED(Spring2022),
        TOYTRAIN_NAMED(Fall2022),
    };
    return entries;
}

}  // namespace toytrain::update
