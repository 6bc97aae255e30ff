/*
 * Drives one connected engine: sends commands, waits for their answers, uploads sounds one at a
 * time and probes which tags have programs. The code matches change-sound answers by time alone:
 * `_answersOwed` lists, oldest first, when something still unanswered was written, and
 * `OnMessageReceived` uses it to tell whether an answer belongs to that or to the running upload.
 * An upload starts once it is first in line and nothing is owed, and on ending books what the
 * engine still owes. The coroutines hold the train by shared pointer, which keeps it alive until
 * they end.
 */
#include "toytrain/link/Train.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/ScopedTask.h"
#include "engine/Time.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::link {

using common::Log;
using engine::Time;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;

namespace {
// Third payload byte of a tag-configure answer when the tag has no program.
constexpr std::uint8_t NoConfiguration = 255;
// Added to the first payload byte of a tag-configure answer to get the tag, when that tag has a
// program.
constexpr std::uint8_t FirstTag = 77;

/// Takes a handler off a train's event however the task that added it ends, stopped ones included.
class ScopedHandler {
public:
    ScopedHandler(common::Event<const TavoCommandMessage&>& event, const void* key) : _event(event), _key(key) {}
    ~ScopedHandler() { _event.Remove(_key); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    // Not owned: the coroutine using this holds the train, and with it the event, until its locals
    // are gone.
    common::Event<const TavoCommandMessage&>& _event;
    const void* _key;
};

// An empty payload counts as a failure.
bool Succeeded(const common::Bytes& payload) { return !payload.empty() && payload[0] == 0; }

/// Parsed messages always carry a payload; entries built for pauses and waits do not.
const common::Bytes& PayloadOf(const TavoCommandMessage& message)
{
    // Static, so that the returned reference outlives the call.
    static const common::Bytes none;
    return message.Payload() ? *message.Payload() : none;
}

/// An upload's place in its train's line of uploads, given up however the upload ends.
class UploadTurn {
public:
    // The object's own address is its ticket, which is why it cannot be copied.
    explicit UploadTurn(std::deque<const void*>& turns) : _turns(turns) { _turns.push_back(this); }
    // Erased by value, not popped from the front: an upload may be stopped while others are still
    // ahead of it.
    ~UploadTurn() { std::erase(_turns, static_cast<const void*>(this)); }
    UploadTurn(const UploadTurn&) = delete;
    UploadTurn& operator=(const UploadTurn&) = delete;
    // The line is never empty here, since this object is in it for as long as it exists.
    bool IsFirst() const { return _turns.front() == this; }

private:
    std::deque<const void*>& _turns;
};

/// What a running upload learns from the broker and the engine.
struct UploadWatch {
    engine::TaskHandle sending;
    /// When a packet was last reported written, or the sending began.
    double lastWrittenAt = 0;
    // Set when the last packet was handed to the writer; empty until then.
    std::optional<double> endWrittenAt;
    std::optional<UploadOutcome> answer;

    bool TimedOut() const
    {
        // Before the end packet, each progress report restarts the clock. After it the clock
        // stands: with the end packet written at 20.0 s and its progress reported at 20.5 s, the
        // limit still counts from 20.0 s.
        const double since = endWrittenAt ? *endWrittenAt : lastWrittenAt;
        return Time::realtimeAsDouble() > since + Train::UploadConfirmationTimeoutSeconds;
    }

    /// Takes the engine's answer from the first change-sound answer owed to this upload.
    void Hear(const TavoCommandMessage& m, Train::SoundID soundID)
    {
        // The first accepted answer is final.
        if (answer) return;
        const bool success = Succeeded(PayloadOf(m));
        // The engine cannot have the whole sound before the end packet, so an early success is not
        // this upload's. A failure is taken at any time.
        if (success && !endWrittenAt) {
            Log::Info("Upload into {0} ignored a success answer that came before its end packet", soundID);
            return;
        }
        answer = success ? UploadOutcome::Confirmed : UploadOutcome::Refused;
        // A refusal ends the upload at once: no further packet, no onFinish.
        if (!success) sending.Stop();
    }
};

void LogUploadEnd(Train::SoundID soundID, UploadOutcome outcome)
{
    if (outcome == UploadOutcome::Confirmed) {
        Log::Info("Upload into {0} ended: {1}", soundID, outcome);
    } else {
        Log::Warning("Upload into {0} ended: {1}", soundID, outcome);
    }
}

// Two digits with a leading zero: 10 gives "0A".
std::string HexByte(std::uint8_t value) { return fmt::format("{0:02X}", value); }

std::string OptionalBoolText(const std::optional<bool>& value)
{
    if (!value) return "";
    return *value ? "True" : "False";
}

}  // namespace

const std::vector<std::vector<Train::TagID>>& Train::TagBundles()
{
    // The first tag of a bundle is the one asked about, and its answer is applied to the whole
    // bundle. Changing which tag stands first changes the probe.
    static const std::vector<std::vector<TagID>> bundles = {
        {TagID::DepotEntry, TagID::DepotWash, TagID::DepotWorkShop},
        {TagID::BlazeActionTunnel},
        {TagID::CascadeTunnel, TagID::CascadeBridge, TagID::CanyonActionTunnel},
        {TagID::TurnpikeOpen, TagID::TurnpikeClosed, TagID::WobbleTunnel},
        {TagID::MoonlitEntry, TagID::MoonlitStation, TagID::MoonlitPlatform, TagID::DuskTunnel},
    };
    return bundles;
}

std::shared_ptr<Train> Train::FromConnection(const link::ConnectionInfo& info)
{
    auto train = std::make_shared<Train>(Key{}, info.TrainConfig(), info.DeviceSignature().Address);
    // Started here and not in the constructor, because the coroutine needs the shared pointer,
    // which does not exist until construction is over.
    engine::AppTasks::Start(CheckForPortalActions(train));
    return train;
}

Train::Train(Key, TavoZentraTrainConfig trainConfig, std::string deviceAddress)
    : _trainConfig(trainConfig), _deviceAddress(std::move(deviceAddress))
{
    TrainWriter writer(_deviceAddress, std::string(TavoZentraTrainConfig::ServiceId),
                       std::string(TavoZentraTrainConfig::TxCharacteristic));
    TrainReader reader(_deviceAddress, std::string(TavoZentraTrainConfig::ServiceId),
                       std::string(TavoZentraTrainConfig::RxCharacteristic));
    // Capturing `this` is enough, as the train owns the broker. The link check reads the flag at
    // each call, so it follows later changes.
    _messageBroker = std::make_unique<TavoMessageBroker>(
        std::move(writer), std::move(reader), [this](const TavoCommandMessage& m) { OnMessageReceived(m); },
        [this] { return _isConnected; });
    _isConnected = true;
}

link::ConnectionInfo Train::ConnectionInfo() const
{
    return link::ConnectionInfo(DeviceSignature{std::string(TavoZentraTrainConfig::Name), _deviceAddress}, _trainConfig);
}

void Train::ExecuteMessage(const TavoCommandMessage& message)
{
    // Booked before the write, so that an answer arriving during it finds its entry.
    if (message.MessageId() == TavoMessageIdentifier::ChangeSoundRequest) OweAnswer(Time::realtimeAsDouble());
    _messageBroker->WriteMessage(message);
}

void Train::ForgetOverdueAnswers()
{
    const double now = Time::realtimeAsDouble();
    // The list is in time order, so the search stops at the first entry still within the limit.
    // Without this, one lost answer would hold back later uploads for good, since they wait for an
    // empty list.
    while (!_answersOwed.empty() && now > _answersOwed.front() + SoundChangeAnswerSeconds) {
        Log::Warning("No change-sound answer came within {0} s; it is no longer awaited", SoundChangeAnswerSeconds);
        _answersOwed.pop_front();
    }
}

void Train::OweAnswer(double writtenAt)
{
    // Not a plain append: an ended upload books the earlier time of its end packet. Putting 12
    // into {10, 14} gives {10, 12, 14}; equal times keep their order of arrival.
    _answersOwed.insert(std::upper_bound(_answersOwed.begin(), _answersOwed.end(), writtenAt), writtenAt);
}

bool Train::TakeOwedAnswer()
{
    // True means the answer was used up by an earlier write. With the upload's end packet at 20.0
    // s, an entry from 19.0 s takes the answer, while one from 21.0 s leaves it to the upload.
    // Until the end packet is written, whatever is owed comes first.
    ForgetOverdueAnswers();
    if (_answersOwed.empty()) return false;
    // What was written after the running upload's end packet is answered after it.
    if (_uploadListening && _uploadEndWrittenAt && _answersOwed.front() > *_uploadEndWrittenAt) return false;
    Log::Info("Change-sound answer taken for what was written {0:.2f} s ago", Time::realtimeAsDouble() - _answersOwed.front());
    _answersOwed.pop_front();
    return true;
}

std::optional<TavoMessageIdentifier> Train::TryGetResponseID(TavoMessageIdentifier messageID)
{
    // A request and its response both map to the response, so callers may name either. Other
    // identifiers give nothing, and a wait for them ends at once.
    switch (messageID) {
    case TavoMessageIdentifier::StorePortalActionRequest:
    case TavoMessageIdentifier::StorePortalActionResponse: return TavoMessageIdentifier::StorePortalActionResponse;
    case TavoMessageIdentifier::TrainStatusRequest:
    case TavoMessageIdentifier::TrainStatusResponse: return TavoMessageIdentifier::TrainStatusResponse;
    case TavoMessageIdentifier::TagConfigureRequest:
    case TavoMessageIdentifier::TagConfigureResponse: return TavoMessageIdentifier::TagConfigureResponse;
    case TavoMessageIdentifier::ChangeSoundRequest:
    case TavoMessageIdentifier::ChangeSoundResponse: return TavoMessageIdentifier::ChangeSoundResponse;
    case TavoMessageIdentifier::FactoryResetRequest:
    case TavoMessageIdentifier::FactoryResetResponse: return TavoMessageIdentifier::FactoryResetResponse;
    default: return std::nullopt;
    }
}

engine::Task Train::WaitForResponse(TavoMessageIdentifier messageID, float timeout)
{
    return RunWaitForResponse(shared_from_this(), messageID, timeout);
}

engine::Task Train::RunWaitForResponse(std::shared_ptr<Train> self, TavoMessageIdentifier messageID, float timeout)
{
    if (FakeTrainConnected) co_return;
    const auto responseID = TryGetResponseID(messageID);
    if (!responseID) co_return;

    auto pending = std::make_shared<bool>(true);
    // The flag's address serves as the handler's key: it is unique among live waits because the
    // flag stays allocated.
    const void* check = pending.get();
    // A raw pointer, because a shared one held in the train's own event would keep the train alive
    // through itself.
    Train* train = self.get();
    self->MessageReceived.Add(check, [train, pending, check, messageID, responseID](const TavoCommandMessage& m) {
        if (m.MessageId() == *responseID) {
            *pending = false;
            train->MessageReceived.Remove(check);
        } else {
            Log::Info("WaitForResponse {0}, but received and ignored {1}", messageID, m.MessageId());
        }
    });
    // The handler has already removed itself if the answer came; this covers the time-out, a lost
    // link and a stopped task.
    const ScopedHandler unsubscribe(self->MessageReceived, check);

    const float start = Time::realtimeSinceStartup();
    while (*pending) {
        // A time-out of zero or less means no limit. The caller is not told whether the wait ended
        // by an answer or was given up.
        if (timeout > 0 && Time::realtimeSinceStartup() > start + timeout) {
            Log::Warning("Aborted Train.WaitForResponse for {0}", messageID);
            break;
        }
        // No answer comes over a lost link; a new link has a new train, which this wait must not hold up.
        if (!self->_isConnected) {
            Log::Warning("Aborted Train.WaitForResponse for {0} because train is not connected anymore", messageID);
            break;
        }
        co_await engine::NextFrame{};
    }
    Log::Info("Waited {0:.2f} seconds for {1}.", Time::realtimeSinceStartup() - start, *responseID);
}

SoundUpload Train::SendAudio(SoundID soundID, common::Bytes encodedAudioBytes, std::function<void()> onStart,
                             std::function<void(float)> onProgress, std::function<void()> onFinish,
                             std::stop_token cancellationToken)
{
    return SoundUpload(RunSendAudio(shared_from_this(), soundID, std::move(encodedAudioBytes), std::move(onStart),
                                    std::move(onProgress), std::move(onFinish), std::move(cancellationToken)));
}

engine::TaskOf<UploadOutcome> Train::RunSendAudio(std::shared_ptr<Train> self, SoundID soundID,
                                                  common::Bytes encodedAudioBytes, std::function<void()> onStart,
                                                  std::function<void(float)> onProgress,
                                                  std::function<void()> onFinish, std::stop_token cancellationToken)
{
    auto packets = TavoMessageBuilder::CreateRecordingChunkMessages(encodedAudioBytes, soundID);
    const auto interrupted = [&] { return cancellationToken.stop_requested() || !self->_isConnected; };
    const auto interruption = [&] {
        // When both happened, the cancellation is reported, not the lost link.
        return cancellationToken.stop_requested() ? UploadOutcome::Cancelled : UploadOutcome::LinkLost;
    };

    // Taken before the first wait, so uploads run in the order in which they reach this point.
    const UploadTurn turn(self->_uploadTurns);
    const auto mayStart = [&] {
        // Done on each test, so that the wait ends even if an owed answer never comes.
        self->ForgetOverdueAnswers();
        return turn.IsFirst() && self->_answersOwed.empty();
    };
    if (!mayStart()) {
        Log::Info("Upload into {0} waits for the uploads and answers before it", soundID);
        co_await engine::WaitUntil([&] { return mayStart() || interrupted(); });
    }
    // Also tested when there was no wait: an upload cancelled beforehand writes nothing.
    if (interrupted()) {
        const UploadOutcome outcome = interruption();
        LogUploadEnd(soundID, outcome);
        co_return outcome;
    }

    auto watch = std::make_shared<UploadWatch>();
    // The sending begins now; without this the time-out would count from zero.
    watch->lastWrittenAt = Time::realtimeAsDouble();
    // The engine answers the header that follows an upload it never got the end of with a
    // failure for that one.
    if (std::exchange(self->_engineHoldsUnfinishedUpload, false)) self->OweAnswer(watch->lastWrittenAt);
    Train* train = self.get();
    train->_uploadListening = true;
    train->_uploadEndWrittenAt.reset();
    // Added before the sending starts, as an answer may come while the first packet is being
    // written.
    train->_uploadAnswers.Add(watch.get(), [watch, soundID, train](const TavoCommandMessage& m) {
        watch->Hear(m, soundID);
        // Answered, the upload takes no further answer: those are owed to what was written after it.
        if (watch->answer) train->_uploadListening = false;
    });
    const ScopedHandler unsubscribe(train->_uploadAnswers, watch.get());
    auto noteWritten = [watch, onProgress = std::move(onProgress)](float progress) {
        watch->lastWrittenAt = Time::realtimeAsDouble();
        if (onProgress) onProgress(progress);
    };
    // The sending gets an empty token: cancellation is handled below by stopping the task, so the
    // broker's cancellation error is not raised here.
    watch->sending = engine::AppTasks::Start(self->_messageBroker->SendScheduledTavoMessages(
        std::move(packets), std::move(onStart), std::move(noteWritten), std::move(onFinish), {}, [watch, train] {
            // Kept twice: the watch needs it for the time-out, the train for telling whose answer
            // comes in.
            watch->endWrittenAt = Time::realtimeAsDouble();
            train->_uploadEndWrittenAt = watch->endWrittenAt;
        }));
    // However the upload ends, a stopped task's included: the sending stops, then the train
    // learns what the engine still holds or owes.
    const engine::ScopedTask closeSending(watch->sending, [&self, watch] {
        self->_uploadListening = false;
        self->_uploadEndWrittenAt.reset();
        // Stopped by this side before its end packet, the upload stays open on the engine; ended
        // after it without an answer, the engine still owes that answer.
        self->_engineHoldsUnfinishedUpload = !watch->endWrittenAt && watch->answer != UploadOutcome::Refused;
        // Booked under the time of the end packet and not the present, so it stays ahead of
        // commands written since.
        if (watch->endWrittenAt && !watch->answer) self->OweAnswer(*watch->endWrittenAt);
    });
    // An answer given while the first packet was written found no task to stop yet.
    if (watch->answer == UploadOutcome::Refused) watch->sending.Stop();
    std::optional<std::stop_callback<std::function<void()>>> stopOnCancel;
    // If a stop was already requested, the callback runs inside this call.
    stopOnCancel.emplace(cancellationToken, [watch] { watch->sending.Stop(); });

    // Looked at again while waiting, so a lost link or a silent engine also ends the upload.
    co_await engine::WaitUntil([&] { return watch->answer || interrupted() || watch->TimedOut(); });
    // Order matters when several hold at once: an answer beats an interruption, and an
    // interruption beats the time-out.
    const UploadOutcome ended = watch->answer     ? *watch->answer
                                : interrupted() ? interruption()
                                                : UploadOutcome::TimedOut;
    if (ended == UploadOutcome::Confirmed) {
        // The engine has the sound: a late stop of the token no longer cuts its closing pause short.
        stopOnCancel.reset();
        // The confirmation can come during the broker's pause after the end packet. Leaving now
        // would stop the sending before `onFinish`; the time-out bounds the wait.
        co_await engine::WaitUntil([&] { return !watch->sending.IsRunning() || watch->TimedOut(); });
    }
    LogUploadEnd(soundID, ended);
    co_return ended;
}

SoundUpload Train::SendSilence(std::function<void()> onStart)
{
    const common::Bytes silence(SILENCE_NUO.begin(), SILENCE_NUO.end());
    // Takes its turn in the line like other uploads. The default token never asks for a stop, so
    // it cannot be cancelled through one.
    return SendAudio(SoundID::SilenceHack, silence, std::move(onStart), nullptr, nullptr, std::stop_token());
}

// The enabled tags are cleared when the engine answers, not here.
void Train::Reset() { _messageBroker->WriteMessage(TavoMessageBuilder::CreateFactoryResetRequestMessage()); }

engine::Task Train::UpdatePortalActions(SoundTarget soundTarget)
{
    return RunUpdatePortalActions(shared_from_this(), soundTarget);
}

engine::Task Train::RunUpdatePortalActions(std::shared_ptr<Train> self, SoundTarget soundTarget)
{
    const auto requests = TavoMessageBuilder::CreatePortalActionRequests(soundTarget, TavoCommandMessage::SoundSkin::Skin1);
    for (const auto& request : requests) self->_messageBroker->WriteMessage(request);
    // Ends at the first store answer to arrive, or after 10 s, however many requests were written.
    co_await self->WaitForResponse(TavoMessageIdentifier::StorePortalActionResponse, 10);
}

void Train::EnableAllTags()
{
    for (const auto& entry : common::EnumEntries<TagID>()) _enabledTags.insert(entry.value);
}

bool Train::HasSoundsFor(SoundTarget soundTarget) const
{
    switch (soundTarget) {
    case SoundTarget::Forward:
    case SoundTarget::Stop:
    case SoundTarget::Backing:
    case SoundTarget::Crash:
    case SoundTarget::Repair:
    case SoundTarget::Celebrate:
    case SoundTarget::Station:
    case SoundTarget::Horn: return true;
    case SoundTarget::AllSoundTargets: return false;
    default: {
        // Targets not listed above count as having sounds once their tag is enabled, by a probe or
        // by `EnableAllTags`.
        const auto tag = TavoCommandMessage::ToTagID(soundTarget);
        return FakeTrainConnected || _enabledTags.contains(tag);
    }
    }
}

engine::Task Train::CheckForPortalActions(std::shared_ptr<Train> self)
{
    // The broker subscribes to the reader a frame after it is made, so a probe written at once
    // could miss its answer.
    co_await engine::WaitForSecondsRealtime(1.0);
    // One bundle after another: the next probe is not written until this one is answered or the
    // link is lost.
    for (const auto& bundle : TagBundles()) co_await CheckIfTagBundleIsEnabled(self, bundle);
    self->_initialized = true;
}

engine::Task Train::CheckIfTagBundleIsEnabled(std::shared_ptr<Train> self, std::vector<TagID> tags)
{
    const TagID expected = tags.front();
    // Empty until the engine has answered for this tag; its address is also the handler's key.
    auto answer = std::make_shared<std::optional<bool>>();
    const auto request = TavoMessageBuilder::CreateTagConfigureRequest(expected, TavoCommandMessage::EngineStatus::NormalForward);

    const void* check = answer.get();
    self->MessageReceived.Add(check, [answer, expected](const TavoCommandMessage& m) {
        // Bytes 0 and 2 are read below, hence the minimum of three.
        const auto& payload = PayloadOf(m);
        // The answer names the tag itself when it has no program, and the tag minus 77 when it has one.
        if (m.MessageId() != TavoMessageIdentifier::TagConfigureResponse || payload.size() < 3) return;
        // For tag 80, a first byte of 80 with 255 in third place means no program; a first byte of
        // 3 with another third byte means it has one, since 3 + 77 = 80. Answers about other tags
        // leave `answer` empty.
        if (payload[2] == NoConfiguration) {
            if (payload[0] == static_cast<std::uint8_t>(expected)) *answer = false;
        } else if (static_cast<std::uint8_t>(payload[0] + FirstTag) == static_cast<std::uint8_t>(expected)) {
            *answer = true;
        }
    });
    const ScopedHandler unsubscribe(self->MessageReceived, check);

    // The request is repeated without a limit on tries; an answer or a lost link ends the loop.
    while (!answer->has_value()) {
        if (!self->_isConnected) {
            Log::Info("Aborted CheckPortalActionsForTag() because train is not connected anymore");
            *answer = false;
            break;
        }
        const float start = Time::realtimeSinceStartup();
        const double deadline = start + TagProbeRepeatSeconds;
        self->_messageBroker->WriteMessage(request);
        while (Time::realtimeSinceStartup() < deadline && !answer->has_value()) co_await engine::NextFrame{};
        Log::Info("Waited {0} seconds for {1} hasActions={2}", Time::realtimeSinceStartup() - start, expected,
                  OptionalBoolText(*answer));
    }

    // The loop ends with a value set, false after a lost link, so reading it here is valid.
    if (FakeTrainConnected || **answer) self->_enabledTags.insert(tags.begin(), tags.end());
}

void Train::OnMessageReceived(const TavoCommandMessage& message)
{
    // Throws on a tag change notification that is too short. The broker logs the error, and the
    // message reaches none of the subscribers below.
    PrintReceivedMessage(message);
    if (message.MessageId() == TavoMessageIdentifier::FactoryResetResponse) _enabledTags.clear();
    // Decided before the subscribers run, because one of them may send a command that books a new
    // answer. The identifier is tested first: `TakeOwedAnswer` removes an entry, so it must not
    // run for other messages.
    const bool forAnUpload = message.MessageId() == TavoMessageIdentifier::ChangeSoundResponse && !TakeOwedAnswer();
    MessageReceived.Invoke(message);
    if (forAnUpload) _uploadAnswers.Invoke(message);
}

void Train::PrintReceivedMessage(const TavoCommandMessage& message)
{
    const auto& payload = PayloadOf(message);
    std::string summary;
    switch (message.MessageId()) {
    case TavoMessageIdentifier::DetectTagChangeStepNotify:
        if (payload.size() < 2) {
            throw common::IndexError(fmt::format(
                "A tag change notification needs two payload bytes, this one has {0}: {1}", payload.size(), payload));
        }
        summary = "tag ID: " + HexByte(payload[0]) + ", train status: " + HexByte(payload[1]);
        break;
    case TavoMessageIdentifier::StorePortalActionResponse:
    case TavoMessageIdentifier::ChangeSoundResponse:
    case TavoMessageIdentifier::FactoryResetResponse:
        summary = Succeeded(payload) ? "success" : "failure";
        break;
    case TavoMessageIdentifier::TagConfigureResponse:
        // An answer with fewer than three bytes is shown as having no configuration.
        summary = payload.size() >= 3 && payload[2] != NoConfiguration ? "has configuration" : "has no configuration";
        break;
    default: break;
    }
    Log::Info("{0}: {1} (raw: {2})", message.MessageId(), summary, payload);
}

}  // namespace toytrain::link
