#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::update {

/// How one step of the content update (a sound file's upload or a program request) ended.
enum class TrainUpdateStepOutcome {
    /// The engine confirmed it with success.
    Confirmed = 0,
    /// The engine answered with a failure.
    Refused = 1,
    /// The engine did not answer in time.
    TimedOut = 2,
    /// The train disconnected before the engine's answer.
    LinkLost = 3,
    /// The sound file is missing or could not be read.
    Unreadable = 4,
    /// The sound file is shorter than the 12-byte stream header.
    TooShort = 5,
    /// The sound file is not a stream the codec can decode.
    Undecodable = 6,
    /// The upload was stopped before the engine's answer.
    Cancelled = 7,
};

TOYTRAIN_ENUM_NAMES(TrainUpdateStepOutcome, "TrainUpdateStepOutcome");

}  // namespace toytrain::update
