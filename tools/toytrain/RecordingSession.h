#pragma once

#include <memory>
#include <optional>
#include <string>

#include "audio/WaveFileMicrophone.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/recording/TakeReport.h"

namespace toytrain::tool {

/// One take from a WAV file through the app's own recording flow, against a simulated engine:
/// connect, hold the record button for as long as the file lasts (at most the 8 s a take may
/// run, plus its close delay), and follow the take through effect, encoding, upload, silence and
/// switch until the engine plays it.
class RecordingSession {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    struct Result {
        /// The flow's account of the take; nothing when it discarded the take.
        std::optional<recording::TakeReport> take;
        /// Simulated seconds from the release to the engine's confirmation of the recording, and
        /// to the moment the target's sound choice became the recording.
        std::optional<double> releaseToConfirmationSeconds;
        std::optional<double> releaseToPlayingSeconds;
        /// Seconds of sound the engine decodes from the slot.
        std::optional<double> storedSeconds;
        /// The warnings and errors of the run, with simulated time stamps.
        std::string transcript;

        bool EnginePlaysIt() const { return releaseToPlayingSeconds && storedSeconds; }
    };

    static Result Run(std::shared_ptr<audio::WaveFileMicrophone> microphone, SoundTarget soundTarget);
};

}  // namespace toytrain::tool
