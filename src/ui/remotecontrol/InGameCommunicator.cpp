/*
 * Turns the play screen's requests into message batches, hands them to the connected train, and
 * turns the train's notifications into lever positions. Request methods enqueue; the loop started
 * in Awake takes from the queue once a frame and runs each batch as a task. A batch still running
 * after its start is remembered and blocks the queue, and meanwhile only remote-control messages
 * are picked out ahead of it. The hold-back flag, set for a pause, narrows that further to stops.
 * Incoming messages enter through OnMessageReceived and leave as events, without touching the
 * queue here.
 */
#include "ui/remotecontrol/InGameCommunicator.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/SceneManager.h"
#include "engine/WaitThen.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/PressKeyNotifyReader.h"
#include "toytrain/protocol/TagChangeNotifyReader.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "ui/remotecontrol/IDraggableLever.h"
#include "ui/remotecontrol/LeverStateExtensions.h"

namespace toytrain::remotecontrol {

using common::Log;
using link::TavoManager;
using protocol::PressKeyNotifyReader;
using protocol::TagChangeNotifyReader;
using protocol::TavoCommandMessage;
using protocol::TavoCommandMessageType;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;

namespace {
/// A pause entry names no kind of request.
constexpr TavoMessageIdentifier DelayBatchID{0};

/// Whether a remote-control batch tells the engine to stop.
bool IsStop(const std::vector<TavoCommandMessage>& messages)
{
    // The emptiness test is needed because all_of is true for an empty range. Each message has to
    // be a remote-control message with a payload equal to Bytes{0}; a single one that differs
    // makes the batch no stop.
    return !messages.empty() && std::all_of(messages.begin(), messages.end(), [](const TavoCommandMessage& message) {
        return message.MessageId() == TavoMessageIdentifier::RemoteControl && message.Payload() &&
               *message.Payload() == common::Bytes{0};
    });
}
}  // namespace

void InGameCommunicator::Awake() { StartTask(ProcessMessages()); }

void InGameCommunicator::OnDestroy()
{
    // Ended first, so that a reverse-tag timer still pending on the app-wide runner no longer
    // reaches this component.
    _self.End();
    if (_listenForTagChangesRoutine) _listenForTagChangesRoutine->Stop();
    _listenForTagChangesRoutine.reset();
}

void InGameCommunicator::SendSpeedToTrain(LeverState leverState)
{
    // Direction and speed are both derived from the same lever state and travel in one message, so
    // they cannot disagree.
    _messageBatchQueue.EnqueueSingleMessage(
        TavoMessageBuilder::CreateRemoteControlMessage(LeverStateExtensions::ToDirection(leverState),
                                                       LeverStateExtensions::ToSpeed(leverState)),
        true);
}

void InGameCommunicator::SendLightStateToTrain(LightState lightState)
{
    _messageBatchQueue.EnqueueSingleMessage(TavoMessageBuilder::CreateSetLightColorMessage(lightState), true);
}

void InGameCommunicator::PlaySoundByIdOnTrain(SoundID soundID)
{
    _messageBatchQueue.EnqueueSingleMessage(TavoMessageBuilder::CreatePlaySoundMessage(soundID), true);
}

void InGameCommunicator::PlayRecordedSoundOnTrain()
{
    _messageBatchQueue.EnqueueSingleMessage(TavoMessageBuilder::CreatePlayRecordedSoundMessage(true), true);
}

void InGameCommunicator::RequestFirmwareVersion()
{
    _messageBatchQueue.EnqueueSingleMessage(TavoMessageBuilder::CreateFirmwareRequest(), true);
}

void InGameCommunicator::ChangeAllSoundsOnTrain(SoundSkin soundSkin, SoundChangeEnded ended)
{
    const auto& connected = TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) {
        // Answered right away: nothing gets queued, so no later step would ever call it.
        if (ended) ended(false);
        return;
    }
    const auto train = connected.Get();
    // The question of which targets have sounds goes to the train connected at the time of this
    // call, not at the time the batch is sent.
    EnqueueChangeSoundRequest(TavoMessageBuilder::CreateChangeAllSoundRequestMessages(
                                  soundSkin, [train](SoundTarget target) { return train->HasSoundsFor(target); }),
                              MessageBatchQueue::MessageBatch::WholeKind, std::move(ended));
}

void InGameCommunicator::ChangeSoundOnTrain(SoundTarget soundTarget, SoundSkin soundOption, SoundChangeEnded ended)
{
    EnqueueChangeSoundRequest(TavoMessageBuilder::CreateChangeSoundRequestMessages(soundTarget, soundOption),
                              static_cast<int>(soundTarget), std::move(ended));
}

void InGameCommunicator::ChangeStationSoundOnTrain(StationSoundId stationSoundId, SoundChangeEnded ended)
{
    // Scoped like a ChangeSoundOnTrain for the station, since both change the sound of the same
    // target.
    EnqueueChangeSoundRequest({TavoMessageBuilder::CreateChangeStationSoundRequestMessage(stationSoundId),
                               TavoCommandMessage().WithWaitForResponse(TavoMessageIdentifier::ChangeSoundResponse)},
                              static_cast<int>(SoundTarget::Station), std::move(ended));
}

void InGameCommunicator::DelayFollowingMessagesBy(float delayInSeconds)
{
    // The pause is queued like a request and takes effect when its turn comes; StartNextBatch
    // recognises it by this id.
    _messageBatchQueue.EnqueueMessageBatch({TavoMessageBuilder::CreateDelayMessage(delayInSeconds)}, DelayBatchID, true);
}

void InGameCommunicator::EnqueueChangeSoundRequest(std::vector<TavoCommandMessage> messages, int scope,
                                                   SoundChangeEnded ended)
{
    _messageBatchQueue.EnqueueMessageBatch(
        {TavoMessageIdentifier::ChangeSoundRequest, true, std::move(messages), scope, std::move(ended)});
}

engine::Task InGameCommunicator::ProcessMessages()
{
    while (true) {
        // The end of a batch is noticed here rather than reported. Clearing it before the checks
        // below lets the same pass start the next batch, with the hold on speed changes already
        // lifted.
        if (_batchInProgress && !_batchInProgress->IsRunning()) {
            _batchInProgress.reset();
            SetHoldingBackSpeedChanges(false);
        }
        const auto& connected = TavoManager::ConnectedTrain();
        if (!connected.IsPresent()) {
            // Repeated in each frame without a train, so requests made while disconnected do not
            // pile up for the next connection. A batch already started has left the queue and is
            // not affected.
            _messageBatchQueue.Clear();
        } else if (_batchInProgress) {
            SendRemoteControlAhead(connected.Get());
        } else {
            StartNextBatch(connected.Get());
        }
        // Without this suspension the endless loop would never give the frame back.
        co_await engine::NextFrame{};
    }
}

void InGameCommunicator::StartNextBatch(const std::shared_ptr<link::Train>& train)
{
    // Read before dequeuing, because TryDequeue hands back the messages and the callback but not
    // the id.
    const auto id = _messageBatchQueue.NextID();
    std::vector<TavoCommandMessage> messages;
    SoundChangeEnded ended;
    if (!id || !_messageBatchQueue.TryDequeue(messages, ended)) return;
    Log::Info("Sending MessageBatch with {0} messages", messages.size());
    // Worked out before the messages are moved into the task. A pause of 2 seconds holds speed
    // changes back; a pause of 0 does not, nor does a sound change that waits for its answer.
    const bool holdsBackSpeedChanges =
        *id == DelayBatchID && std::any_of(messages.begin(), messages.end(), [](const TavoCommandMessage& message) {
            return message.Type() == TavoCommandMessageType::TimeDelay && message.Delay() > 0;
        });
    auto batch = StartTask(RunBatch(train, std::move(messages), std::move(ended)));
    // A batch of commands only is written at once; one that waits holds the queue.
    if (batch.IsRunning()) {
        _batchInProgress = batch;
        // Set only together with a remembered batch, because the loop lifts the hold when that
        // batch stops running.
        SetHoldingBackSpeedChanges(holdsBackSpeedChanges);
    }
}

void InGameCommunicator::SendRemoteControlAhead(const std::shared_ptr<link::Train>& train)
{
    std::vector<TavoCommandMessage> messages;
    SoundChangeEnded ended;
    // During a pause the filter lets only a stop overtake, and any other speed stays queued.
    // During a response wait there is no filter, and the first queued speed change goes, whatever
    // its speed.
    const bool taken =
        _holdingBackSpeedChanges
            ? _messageBatchQueue.TryDequeueNewestOf(TavoMessageIdentifier::RemoteControl, IsStop, messages, ended)
            : _messageBatchQueue.TryDequeueFirstOf(TavoMessageIdentifier::RemoteControl, messages, ended);
    if (!taken) return;
    Log::Info("Sending MessageBatch with {0} messages ahead of the batch in progress", messages.size());
    // Not remembered as the batch in progress: the waiting batch keeps that place and goes on
    // blocking the queue.
    StartTask(RunBatch(train, std::move(messages), std::move(ended)));
}

// Takes everything by value, so the coroutine itself owns the train, the messages and the callback
// while it is suspended, after the caller's locals are gone.
engine::Task InGameCommunicator::RunBatch(std::shared_ptr<link::Train> train, std::vector<TavoCommandMessage> messages,
                                          SoundChangeEnded ended)
{
    const bool answered = co_await link::MessageEntryExecutor::Run(std::move(train), std::move(messages));
    // Requests without a listener carry an empty function, and calling one would throw.
    if (ended) ended(answered);
}

void InGameCommunicator::SetHoldingBackSpeedChanges(bool holding)
{
    // The loop lowers the flag after every remembered batch, pause or not; this check keeps that
    // from raising an event when nothing changed. The flag is written before the event, so
    // listeners that read it see the new value.
    if (_holdingBackSpeedChanges == holding) return;
    _holdingBackSpeedChanges = holding;
    _holdingBackSpeedChangesChanged.Invoke(holding);
}

void InGameCommunicator::OnMessageReceived(const TavoCommandMessage& message)
{
    switch (message.MessageId()) {
    case TavoMessageIdentifier::DetectTagChangeStepNotify: HandleIncomingTagChangeMessage(message); break;
    case TavoMessageIdentifier::PressKeyNotify: HandleIncomingPressKeyMessage(message); break;
    default: break;
    }
}

void InGameCommunicator::HandleIncomingPressKeyMessage(const TavoCommandMessage& message)
{
    using TrainKey = PressKeyNotifyReader::TrainKey;
    switch (PressKeyNotifyReader::Read(message)) {
    case TrainKey::StopKey: _onTrainKeyPressedEvent.Invoke(LeverState::Neutral); break;
    // A key carries a direction but no speed, so each direction maps to its end position on the
    // lever.
    case TrainKey::ForwardKey: _onTrainKeyPressedEvent.Invoke(LeverState::Forward4); break;
    case TrainKey::BackwardKey: _onTrainKeyPressedEvent.Invoke(LeverState::Backward4); break;
    default: break;
    }
}

void InGameCommunicator::HandleIncomingTagChangeMessage(const TavoCommandMessage& message)
{
    using TagChange = TagChangeNotifyReader::TagChange;
    switch (TagChangeNotifyReader::Read(message)) {
    case TagChange::ReverseTag: {
        if (!_acceptReverseTagMessages) break;
        const auto* lever = engine::SceneManager::FindObjectOfType<IDraggableLever>();
        // Leaves before the lock is taken, so a tag that had no lever to reverse does not cost the
        // next one.
        if (!lever) break;
        const LeverState reversed = LeverStateExtensions::ReverseAndSetToMax(lever->CurrentState());
        // Closed before the event is raised, so a tag reported while the listeners run is already
        // ignored.
        _acceptReverseTagMessages = false;
        // Another read of the tag within the lock would flip the lever straight back.
        if (auto* manager = engine::AsyncManager::Instance()) {
            // With a lock of 1 second, a tag acted on at 10.0 s makes a second read at 10.4 s
            // leave at the first check, while one at 11.5 s counts again.
            const engine::WaitForSeconds lock(ReverseTagLockSeconds);
            _listenForTagChangesRoutine = manager->StartTask(engine::WaitThen(lock, [self = _self.Get()] {
                if (auto* communicator = self.Lock()) communicator->_acceptReverseTagMessages = true;
            }));
        }
        _onTrainTagChangeEvent.Invoke(reversed);
        break;
    }
    // These tags neither check nor take the reverse lock, so they stop the lever even while it is
    // closed.
    case TagChange::StationTag:
    case TagChange::StopTag: _onTrainTagChangeEvent.Invoke(LeverState::Neutral); break;
    default: break;
    }
}

}  // namespace toytrain::remotecontrol
