#pragma once

#include <cstddef>
#include <optional>

#include "toytrain/link/UploadOutcome.h"

namespace toytrain::recording {

/// What became of the last take that was wrapped up, for the developer tools: sizes, the
/// processing times (wall-clock seconds of the work itself, not game time) and the upload's outcome.
/// It holds nothing of the take's sound.
struct TakeReport {
    /// Samples of the take as captured, and after its effect.
    std::size_t capturedSamples = 0;
    std::size_t processedSamples = 0;
    bool hadEffect = false;
    double effectSeconds = 0;
    double encodeSeconds = 0;
    std::size_t encodedBytes = 0;
    /// Real time at which the upload's first packet went out and at which its outcome came.
    std::optional<double> uploadStartedAt;
    std::optional<double> uploadEndedAt;
    /// The recording's outcome, then the silence's; nothing while it runs or when it never ran.
    std::optional<link::UploadOutcome> uploadOutcome;
    std::optional<link::UploadOutcome> silenceOutcome;
};

}  // namespace toytrain::recording
