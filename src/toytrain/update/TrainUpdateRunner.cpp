/*
 * Carries a content update to a connected train, one accessory set after another, and reports how
 * it ended. The run walks the table; for each set it checks and uploads the sound files, sends the
 * short silence in the last set only, then stores the portal programs one request at a time. The
 * steps share one heap-held run state with the train, listener, progress bar and result, and each
 * step writes its outcome into a step record that is reported before the next step starts. The
 * first failed step or exception ends the whole run.
 */
#include "toytrain/update/TrainUpdateRunner.h"

#include <algorithm>
#include <stop_token>

#include <fmt/format.h>

#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/ScopedTask.h"
#include "engine/Time.h"
#include "nuocodec/NuoCodec.h"
#include "nuocodec/NuoFormatError.h"
#include "platform/Services.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "toytrain/update/TrainResponseWatch.h"

namespace toytrain::update {

namespace {
using common::Log;
using engine::Time;
using link::Train;
using link::UploadOutcome;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;
using Outcome = TrainUpdateStepOutcome;
using Kind = TrainUpdateStep::Kind;

/// The current set's bar: one step per file plus the programs' share.
struct SetProgress {
    // Points at the listener inside the same UpdateRun, so it is set only after that listener has
    // its final place. Update dereferences it unchecked.
    TrainUpdateRunner::Listener* listener = nullptr;
    float currentStep = 0;
    float totalSteps = 1;

    void Update(float currentStepProgress) const
    {
        // With currentStep 1, totalSteps 4 and half of the step done, the fill is 0.25 + 0.125 =
        // 0.375.
        const float fill = currentStep / totalSteps + currentStepProgress / totalSteps;
        if (listener->progress) listener->progress(std::clamp(fill, 0.0f, 1.0f));
    }
};

/// Everything one run shares with its steps.
struct UpdateRun {
    std::shared_ptr<Train> train;
    TrainUpdateRunner::Listener listener;
    SetProgress progress;
    TrainUpdateRunner::Result result;
    double start = 0;

    /// Reports the step; false when it failed, with the failure noted.
    bool Ended(const TrainUpdateStep& step)
    {
        // The listener hears of the step before its success is tested, so failed steps are
        // reported too.
        if (listener.stepEnded) listener.stepEnded(step);
        if (step.Succeeded()) return true;
        const std::string detail = step.detail.empty() ? "" : " (" + step.detail + ")";
        result.failure = fmt::format("{0}: {1}{2}", step.name, step.outcome, detail);
        Log::Warning("Train update failed at {0}", result.failure);
        return false;
    }
};

TrainUpdateStep NewStep(Kind kind, std::string name, std::size_t bytes)
{
    // The outcome keeps its default here. ReadAndCheck returns it untouched for a good file, and
    // the upload goes ahead only if that default counts as success.
    TrainUpdateStep step;
    step.kind = kind;
    step.name = std::move(name);
    step.bytes = bytes;
    return step;
}

Outcome FromUpload(UploadOutcome outcome)
{
    switch (outcome) {
    case UploadOutcome::Confirmed: return Outcome::Confirmed;
    case UploadOutcome::Refused: return Outcome::Refused;
    case UploadOutcome::Cancelled: return Outcome::Cancelled;
    case UploadOutcome::LinkLost: return Outcome::LinkLost;
    case UploadOutcome::TimedOut: return Outcome::TimedOut;
    }
    return Outcome::Cancelled;
}

/// Reads a shipped file and checks that the codec can decode it: a corrupt stream would be stored
/// by the engine in place of the slot's sound.
TrainUpdateStep ReadAndCheck(const TrainUpdateAudioFile& file, common::Bytes& content)
{
    TrainUpdateStep step = NewStep(Kind::SoundFile, file.Name(), 0);
    std::optional<common::Bytes> read;
    try {
        // Reading can fail in two ways, by an exception or by an empty result. Both become
        // Unreadable, but only the first has an error text to add to the path.
        read = platform::Services::Assets().Read(file.AssetPath());
    } catch (const std::exception& e) {
        // A folder or a device in the file's place fails while it is read.
        step.outcome = Outcome::Unreadable;
        step.detail = fmt::format("{0}: {1}", file.AssetPath(), e.what());
        return step;
    }
    if (!read) {
        step.outcome = Outcome::Unreadable;
        step.detail = file.AssetPath();
        return step;
    }
    // The caller receives the bytes even when a check below fails, so it must test the step before
    // using them.
    content = std::move(*read);
    step.bytes = content.size();
    // The packet builder refuses a stream shorter than its 12-byte header with an argument error;
    // testing here makes it a step outcome instead. 11 bytes stop here, 12 go on to the decoder.
    if (content.size() < TavoMessageBuilder::ENCODED_AUDIO_HEADER_SIZE) {
        step.outcome = Outcome::TooShort;
        return step;
    }
    try {
        (void)nuocodec::NuoCodec::Decode(content);
    } catch (const nuocodec::NuoFormatError& e) {
        step.outcome = Outcome::Undecodable;
        step.detail = e.what();
    } catch (const std::exception& e) {
        step.outcome = Outcome::Undecodable;
        step.detail = fmt::format("the codec failed: {0}", e.what());
    }
    return step;
}

/// Runs the upload to its outcome, or stops it once `timeoutSeconds` of real time have passed
/// since its first packet (`sendingSince`, set when it is written; the train bounds the wait before it).
engine::Task UploadWithTimeout(link::SoundUpload upload, std::shared_ptr<std::optional<double>> sendingSince,
                               double timeoutSeconds, std::shared_ptr<TrainUpdateStep> step)
{
    // Counts from before the first packet, so the reported seconds include the wait that the
    // timeout leaves out.
    const double start = Time::realtimeAsDouble();
    // On the app-wide runner for this step, and stopped with it.
    const engine::ScopedTask inFlight(engine::AppTasks::Start(upload.TakeTask()));
    // While sendingSince is empty no timeout applies. With a first packet at 12 s and a timeout of
    // 5 s, waiting ends at the first check after 17 s.
    co_await engine::WaitUntil([&] {
        return !inFlight.IsRunning() || (*sendingSince && Time::realtimeAsDouble() > **sendingSince + timeoutSeconds);
    });
    if (inFlight.IsRunning()) {
        step->outcome = Outcome::TimedOut;
        step->detail = fmt::format("no answer within {0:.1f} s", timeoutSeconds);
    } else {
        // A task that ended without leaving an outcome counts as cancelled.
        step->outcome = upload.Outcome() ? FromUpload(*upload.Outcome()) : Outcome::Cancelled;
    }
    step->seconds = Time::realtimeAsDouble() - start;
}

engine::Task SendAudioRecording(std::shared_ptr<UpdateRun> run, TrainUpdateAudioFile file,
                                std::shared_ptr<TrainUpdateStep> step)
{
    Log::Info("Sending Audio Recording {0}", file.Name());
    common::Bytes content;
    *step = ReadAndCheck(file, content);
    if (!step->Succeeded()) co_return;
    // A plain pointer is enough for the callbacks: this coroutine holds the run until the upload
    // has ended or been stopped.
    const auto* progress = &run->progress;
    auto sendingSince = std::make_shared<std::optional<double>>();
    // The callbacks fill at most UploadStepShare of the file's step for x up to 1; RunSet counts
    // the step as whole only after it has succeeded.
    auto upload = run->train->SendAudio(
        file.SoundID(), content,
        [progress, sendingSince] {
            *sendingSince = Time::realtimeAsDouble();
            progress->Update(0);
        },
        [progress](float x) { progress->Update(TrainUpdateRunner::UploadStepShare * x); },
        [progress] { progress->Update(TrainUpdateRunner::UploadStepShare); }, std::stop_token());
    co_await UploadWithTimeout(std::move(upload), sendingSince, TrainUpdateRunner::FileTimeoutSeconds(content.size()),
                               step);
}

engine::Task SendSilence(std::shared_ptr<UpdateRun> run, std::shared_ptr<TrainUpdateStep> step)
{
    *step = NewStep(Kind::Silence, "SILENCE_NUO", Train::SILENCE_NUO.size());
    // No progress callback is passed here, so the bar stands still during the silence.
    auto sendingSince = std::make_shared<std::optional<double>>();
    auto upload = run->train->SendSilence([sendingSince] { *sendingSince = Time::realtimeAsDouble(); });
    co_await UploadWithTimeout(std::move(upload), sendingSince, TrainUpdateRunner::FileTimeoutSeconds(step->bytes),
                               step);
}

std::string ProgramName(const TavoCommandMessage& request)
{
    // Needs a command entry, since pause and wait entries have a null payload. A payload of fewer
    // than two bytes makes at() throw, which ends the run in its catch block.
    const auto& payload = *request.Payload();
    return fmt::format("{0} {1}", static_cast<TavoCommandMessage::TagID>(payload.at(0)),
                       static_cast<TavoCommandMessage::EngineStatus>(payload.at(1)));
}

/// One program request and the wait for its own confirmation, through the one executor.
engine::Task StoreProgram(std::shared_ptr<UpdateRun> run, TavoCommandMessage request,
                          std::shared_ptr<TrainUpdateStep> step)
{
    *step = NewStep(Kind::ProgramRequest, ProgramName(request), request.Payload()->size());
    const double start = Time::realtimeAsDouble();
    // The watch must exist before the request is written, or a quick answer could be missed. A new
    // one per request keeps an earlier program's answer from counting for this one.
    const TrainResponseWatch answer(run->train, TavoMessageIdentifier::StorePortalActionResponse);
    std::vector<TavoCommandMessage> entries{
        request, TavoCommandMessage().WithWaitForResponse(TavoMessageIdentifier::StorePortalActionResponse)};
    co_await link::MessageEntryExecutor::Run(run->train, std::move(entries));
    // An answer decides first, even if the link has dropped since; the connection only tells a
    // timeout from a lost link when no answer came.
    step->outcome = answer.Succeeded() ? Outcome::Confirmed
                    : answer.Answered()  ? Outcome::Refused
                    : run->train->IsConnected() ? Outcome::TimedOut
                                                : Outcome::LinkLost;
    step->seconds = Time::realtimeAsDouble() - start;
}

/// The set's files, the silence after the last set's files, then its programs; false on failure.
engine::TaskOf<bool> RunSet(std::shared_ptr<UpdateRun> run, TrainUpdate set, bool isLast)
{
    // One record serves all steps of the set and is overwritten by each, so its outcome and size
    // must be read before the next step starts.
    auto step = std::make_shared<TrainUpdateStep>();
    for (const auto& file : set.AudioFiles()) {
        co_await SendAudioRecording(run, file, step);
        if (!run->Ended(*step)) co_return false;
        ++run->result.files;
        run->result.bytes += step->bytes;
        run->progress.currentStep += 1;
        run->progress.Update(0);
    }
    if (isLast) {
        co_await SendSilence(run, step);
        if (!run->Ended(*step)) co_return false;
    }
    // All requests are gathered first because the progress below divides by their total. A target
    // gives six, or none when the skin has no slot for it; without any, the loop is skipped.
    std::vector<TavoCommandMessage> requests;
    for (const auto target : set.SoundTargets()) {
        const auto forTarget =
            TavoMessageBuilder::CreatePortalActionRequests(target, TavoCommandMessage::SoundSkin::Skin1);
        requests.insert(requests.end(), forTarget.begin(), forTarget.end());
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        co_await StoreProgram(run, requests[i], step);
        if (!run->Ended(*step)) co_return false;
        // With 12 requests, the third one brings the bar to a quarter of the programs' share.
        run->progress.Update(TrainUpdateRunner::ProgramsStepShare * static_cast<float>(i + 1) /
                             static_cast<float>(requests.size()));
    }
    // Files plus this share equal totalSteps, so the bar ends full.
    run->progress.currentStep += TrainUpdateRunner::ProgramsStepShare;
    run->progress.Update(0);
    co_return true;
}
}  // namespace

double TrainUpdateRunner::FileTimeoutSeconds(std::size_t bytes)
{
    // The division drops the remainder; the 2 covers a partial last packet and the header. For
    // 1000 bytes that is 62 + 2 = 64 packets, so the allowance grows by 128 pauses.
    const auto packets = static_cast<double>(bytes / TavoMessageBuilder::AUDIO_PACKET_SIZE + 2);
    return FileAllowanceSeconds + 2 * packets * link::TavoMessageBroker::SmallPauseBetweenMessagesDuration;
}

engine::TaskOf<TrainUpdateRunner::Result> TrainUpdateRunner::Run(std::shared_ptr<Train> train,
                                                                  std::vector<TrainUpdate> table, Listener listener)
{
    // Returns before any listener call, so the caller learns of this only from the result.
    if (!train || !train->IsConnected()) {
        Log::Error("{0}", NotConnectedError);
        Result notConnected;
        notConnected.failure = NotConnectedError;
        co_return notConnected;
    }
    auto run = std::make_shared<UpdateRun>();
    run->train = train;
    run->listener = std::move(listener);
    run->progress.listener = &run->listener;
    run->start = Time::realtimeAsDouble();
    bool succeeded = false;
    try {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto& set = table[i];
            if (run->listener.setStarted) run->listener.setStarted(i, table.size(), set);
            run->progress.currentStep = 0;
            // Each set has its own bar, which starts again from zero.
            run->progress.totalSteps = static_cast<float>(set.AudioFiles().size()) + ProgramsStepShare;
            run->progress.Update(0);
            succeeded = co_await RunSet(run, set, i + 1 == table.size());
            if (!succeeded) break;
        }
    } catch (const std::exception& e) {
        // The flag may still be true from an earlier set, so it has to be cleared here.
        succeeded = false;
        run->result.failure = fmt::format("an error: {0}", e.what());
        Log::Error("Train update failed at {0}", run->result.failure);
    }
    run->result.linkSeconds = Time::realtimeAsDouble() - run->start;
    Log::Info("update took {0} seconds", run->result.linkSeconds);
    // An empty table never enters the loop, yet counts as success and also gets the closing steps
    // below.
    run->result.succeeded = succeeded || table.empty();
    run->result.linkLost = !train->IsConnected();
    if (run->result.succeeded) {
        train->EnableAllTags();
        train->ExecuteMessage(TavoMessageBuilder::CreatePlaySoundMessage(TavoCommandMessage::SoundID::PowerOn));
    }
    co_return run->result;
}

}  // namespace toytrain::update
