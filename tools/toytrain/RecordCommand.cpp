/*
 * Takes a recording from a wave file through a recording session for one sound target and prints
 * an account of how far it got. The target is checked first, then the file is loaded, then the
 * session runs, and its result becomes a report whose lines depend on which optional values are
 * filled. The report goes to the command's output only if the engine plays the recording;
 * otherwise it goes to standard error with the transcript, and the command throws.
 */
#include "tools/toytrain/RecordCommand.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "audio/AudioRecorder.h"
#include "audio/WaveFileMicrophone.h"
#include "common/Errors.h"
#include "common/Log.h"
#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/RecordingSession.h"

namespace toytrain::tool {

namespace {
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;
using T = protocol::TavoCommandMessage;

/// A target without a slot of its own falls back to ForwardRecord, which the conversion logs.
bool HasRecordingSlot(SoundTarget target)
{
    // The conversion is called here only to test the target, so its log line is swallowed; the
    // previous sink returns when the function ends.
    const LogSinkGuard quiet([](common::LogLevel, const std::string&) {});
    // Forward is let through by name because a result of ForwardRecord cannot tell its own slot
    // from the fallback.
    return target == SoundTarget::Forward || T::ToRecordingTarget(target) != T::SoundID::ForwardRecord;
}

// The cast comes before the division so that parts of a second survive: half of FREQUENCY samples
// gives 0.5, not 0.
double Seconds(std::size_t samples) { return static_cast<double>(samples) / audio::AudioRecorder::FREQUENCY; }

/// The account of the take, as far as it got.
std::string Report(const RecordingSession::Result& result, SoundTarget target)
{
    std::ostringstream out;
    const auto slot = T::ToRecordingTarget(target);
    out << fmt::format("record {0} into slot {1}\n", target, slot);
    // The rest of the function dereferences the take, so a discarded one must end the report here.
    if (!result.take) {
        out << "take discarded: shorter than 1 s\n";
        return out.str();
    }
    const auto& take = *result.take;
    out << fmt::format("take {0:.2f} s captured, {1:.2f} s after the effect\n", Seconds(take.capturedSamples),
                       Seconds(take.processedSamples));
    out << (take.hadEffect ? fmt::format("effect {0:.3f} s\n", take.effectSeconds)
                           : fmt::format("effect none: {0} has no voice effect\n", target));
    out << fmt::format("encode {0:.3f} s\n", take.encodeSeconds);
    out << fmt::format("encoded {0} bytes\n", take.encodedBytes);
    if (take.uploadStartedAt && take.uploadEndedAt) {
        out << fmt::format("upload {0:.2f} s of link time\n", *take.uploadEndedAt - *take.uploadStartedAt);
    }
    if (take.uploadOutcome) {
        out << fmt::format("outcome {0}", *take.uploadOutcome);
        if (take.silenceOutcome) out << fmt::format(", silence {0}", *take.silenceOutcome);
        out << '\n';
    } else {
        out << "outcome none: the recording was not sent\n";
    }
    if (result.releaseToConfirmationSeconds) {
        out << fmt::format("confirmed {0:.2f} s after the release\n", *result.releaseToConfirmationSeconds);
    }
    if (result.releaseToPlayingSeconds && result.storedSeconds) {
        out << fmt::format("playing {0:.2f} s after the release: the engine plays {1:.2f} s of sound from slot {2}\n",
                           *result.releaseToPlayingSeconds, *result.storedSeconds, slot);
    }
    return out.str();
}

void RunRecord(std::span<const std::string> arguments, std::ostream& out)
{
    if (arguments.size() != 2) throw UsageError("usage: toytrain record <wav> <SoundTarget name>");
    const auto target = ParseName<SoundTarget>(arguments[1]);
    // Checked before the file is loaded; without it, a target lacking a slot would fall back to
    // the one for ForwardRecord.
    if (!HasRecordingSlot(target)) {
        throw UsageError(fmt::format("SoundTarget {0} has no recording slot of its own", target));
    }
    std::shared_ptr<audio::WaveFileMicrophone> microphone;
    try {
        microphone = audio::WaveFileMicrophone::FromFile(arguments[0], Quoted(arguments[0]));
    } catch (const common::ArgumentError& error) {
        // Rethrown as a usage error, so that a rejected wave file is reported like any other
        // mistake in the command line.
        throw UsageError(error.what());
    }

    const auto result = RecordingSession::Run(std::move(microphone), target);
    const auto report = Report(result, target);
    if (!result.EnginePlaysIt()) {
        // A failed command prints nothing on standard output; the report shows where it stopped.
        std::cerr << report << result.transcript;
        throw std::runtime_error("the engine does not play the recording");
    }
    out << report;
}
}  // namespace

Command RecordCommand() { return {"record", {"record <wav> <SoundTarget name>"}, &RunRecord}; }

}  // namespace toytrain::tool
