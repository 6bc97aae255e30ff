#pragma once

#include <cstddef>
#include <string>

#include "toytrain/update/TrainUpdateStepOutcome.h"

namespace toytrain::update {

/// One step of the content update as it ended.
struct TrainUpdateStep {
    enum class Kind { SoundFile = 0, Silence = 1, ProgramRequest = 2 };

    Kind kind = Kind::SoundFile;
    /// The file's name, or the program's tag and engine status ("DepotEntry NormalForward").
    std::string name;
    /// Bytes of the sound file or of the request's payload.
    std::size_t bytes = 0;
    TrainUpdateStepOutcome outcome = TrainUpdateStepOutcome::Confirmed;
    /// What was wrong with a file, when the outcome alone does not say.
    std::string detail;
    /// Seconds of real time the step took on the link.
    double seconds = 0;

    bool Succeeded() const { return outcome == TrainUpdateStepOutcome::Confirmed; }
};

}  // namespace toytrain::update
