/*
 * Turns an engine event into one line of transcript text, worded by its kind.
 */
#include "sim/EngineEvent.h"

#include <fmt/format.h>

#include "sim/EngineCatalogue.h"

namespace toytrain::sim {

std::string EngineEvent::Describe() const
{
    const std::string name = EngineCatalogue::TagName(tag);
    switch (kind) {
    case Kind::TagPassed:
        return fmt::format("tag {0} {1} at {2:.2f} m, {3}: {4}", tag, name, position,
                           EngineCatalogue::EngineStatusName(status), text);
    // `step` counts from 0, so the first of four steps reads "step 1/4".
    case Kind::StepStarted: return fmt::format("{0} step {1}/{2}: {3}", name, step + 1, steps, text);
    case Kind::ProgramEnded: break;
    }
    return fmt::format("{0} ends: {1}", name, text);
}

}  // namespace toytrain::sim
