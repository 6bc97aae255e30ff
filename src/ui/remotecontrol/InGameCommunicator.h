#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Event.h"
#include "common/WeakSelf.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "toytrain/link/Train.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/remotecontrol/LeverState.h"
#include "ui/remotecontrol/MessageBatchQueue.h"

namespace toytrain::remotecontrol {

/// The play screen's one way to command the engine. Every request becomes a batch in a queue
/// that one task hands to the connected train, a batch per frame at most, honouring the pauses
/// and response waits inside a batch; like requests that pile up meanwhile collapse into the
/// newest. Speed and direction never wait behind a batch in progress: while one waits for an
/// answer or pauses, they go out ahead of it, one per frame, in their own order. Only the pause
/// after an upload (`DelayFollowingMessagesBy`) holds speed changes back, while the engine plays
/// the new sound; a stop still goes out at once, and the lever's latest position follows the
/// pause. While no engine is connected, requests are dropped. In the other direction it turns
/// the engine's key presses and track tags into lever positions.
class InGameCommunicator : public engine::Component {
public:
    using LightState = protocol::TavoCommandMessage::LightState;
    using SoundID = protocol::TavoCommandMessage::SoundID;
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;
    using StationSoundId = protocol::TavoCommandMessage::StationSoundId;

    /// Told once whether the engine confirmed a sound change (see `MessageBatch::Ended`).
    using SoundChangeEnded = std::function<void(bool confirmed)>;

    /// Game-time seconds after an acted-on reverse tag in which further reverse tags are ignored.
    static constexpr float ReverseTagLockSeconds = 1.0f;

    /// Starts the processing task.
    void Awake() override;
    void OnDestroy() override;

    void SendSpeedToTrain(LeverState leverState);
    void SendLightStateToTrain(LightState lightState);
    void PlaySoundByIdOnTrain(SoundID soundID);
    void PlayRecordedSoundOnTrain();
    void RequestFirmwareVersion();
    /// Needs the connected train to know which accessories it has content for: enqueues
    /// nothing while none is connected (and tells `ended` so at once).
    void ChangeAllSoundsOnTrain(SoundSkin soundSkin, SoundChangeEnded ended = {});
    void ChangeSoundOnTrain(SoundTarget soundTarget, SoundSkin soundOption, SoundChangeEnded ended = {});
    /// Waits for the engine's answer like the other sound changes, so that the answer cannot end
    /// the wait of a sound change queued after it.
    void ChangeStationSoundOnTrain(StationSoundId stationSoundId, SoundChangeEnded ended = {});
    /// Holds back the requests queued after it by this many seconds of real time; speed changes
    /// too, except a stop.
    void DelayFollowingMessagesBy(float delayInSeconds);

    /// True while a pause after an upload holds speed changes back.
    bool IsHoldingBackSpeedChanges() const { return _holdingBackSpeedChanges; }
    /// Raised with `IsHoldingBackSpeedChanges` whenever it changes.
    common::Event<bool>& HoldingBackSpeedChangesChanged() { return _holdingBackSpeedChangesChanged; }

    /// For the connected train's `MessageReceived`: key presses and tag changes; the rest is ignored.
    void OnMessageReceived(const protocol::TavoCommandMessage& message);

    /// Raised for the engine's own buttons.
    common::Event<LeverState>& OnTrainKeyPressedEvent() { return _onTrainKeyPressedEvent; }
    /// Raised for track tags that stop or reverse the engine.
    common::Event<LeverState>& OnTrainTagChangeEvent() { return _onTrainTagChangeEvent; }

private:
    engine::Task ProcessMessages();
    /// Starts the next batch, if any, on the train.
    void StartNextBatch(const std::shared_ptr<link::Train>& train);
    /// Sends one speed change ahead of the batch in progress, if one may go now.
    void SendRemoteControlAhead(const std::shared_ptr<link::Train>& train);
    void SetHoldingBackSpeedChanges(bool holding);
    /// Writes a batch and tells its `ended` whether every wait in it was answered with success.
    static engine::Task RunBatch(std::shared_ptr<link::Train> train, std::vector<protocol::TavoCommandMessage> messages,
                                 SoundChangeEnded ended);
    /// `scope`: the sound target changed, or the whole kind for a change of every target.
    void EnqueueChangeSoundRequest(std::vector<protocol::TavoCommandMessage> messages, int scope,
                                   SoundChangeEnded ended);
    void HandleIncomingPressKeyMessage(const protocol::TavoCommandMessage& message);
    void HandleIncomingTagChangeMessage(const protocol::TavoCommandMessage& message);

    common::Event<LeverState> _onTrainKeyPressedEvent;
    common::Event<LeverState> _onTrainTagChangeEvent;
    bool _acceptReverseTagMessages = true;
    std::optional<engine::TaskHandle> _listenForTagChangesRoutine;
    MessageBatchQueue _messageBatchQueue;
    /// The batch that is waiting for an answer or pausing, if any.
    std::optional<engine::TaskHandle> _batchInProgress;
    bool _holdingBackSpeedChanges = false;
    common::Event<bool> _holdingBackSpeedChangesChanged;
    /// For the re-enable on the app-wide runner, which may outlive this component.
    common::WeakSelf<InGameCommunicator> _self{this};
};

}  // namespace toytrain::remotecontrol
