#pragma once

#include <string>

#include "common/EnumNames.h"

namespace toytrain::link {

/// How a sound upload into the engine ended.
enum class UploadOutcome {
    /// The engine answered the end packet with success: the sound is stored.
    Confirmed = 0,
    /// The engine answered with a failure, during the upload or after its end packet.
    Refused = 1,
    /// The caller's token was stopped before the engine's answer.
    Cancelled = 2,
    /// The train disconnected before the engine's answer.
    LinkLost = 3,
    /// No answer came within `Train::UploadConfirmationTimeoutSeconds` of the end packet.
    TimedOut = 4,
};

TOYTRAIN_ENUM_NAMES(UploadOutcome, "UploadOutcome");

}  // namespace toytrain::link
