#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/Event.h"
#include "engine/Task.h"
#include "toytrain/link/ConnectionInfo.h"
#include "toytrain/link/SoundUpload.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/link/UploadOutcome.h"
#include "toytrain/protocol/SilenceNuo.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::link {

/// One connected engine: owns its message broker, offers the operations the app needs, re-raises
/// every received message, and right after creation probes which accessory bundles the engine
/// has content for. Shared: screens and tasks that hold it may read it after the link dropped.
class Train : public std::enable_shared_from_this<Train> {
    struct Key {};

public:
    using TagID = protocol::TavoCommandMessage::TagID;
    using SoundID = protocol::TavoCommandMessage::SoundID;
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// A developer switch for running without an engine; nothing sets it.
    static constexpr bool FakeTrainConnected = false;
    static constexpr const auto& SILENCE_NUO = protocol::SILENCE_NUO;

    /// Seconds of real time a tag probe request waits for its answer before it is sent again.
    static constexpr double TagProbeRepeatSeconds = 2.0;
    /// Seconds of real time after an upload's end packet was written within which the engine's
    /// answer must come (and the upload's closing pause end), and within which each of its other
    /// packets must be reported written. A clear margin over the 10 s the message batches wait
    /// for an answer, the slowest answer the app takes anywhere else; the engine answers within 0.5 s.
    static constexpr double UploadConfirmationTimeoutSeconds = 15.0;
    /// Seconds of real time a sound change counts as awaiting its answer: as long as an upload
    /// waits for its own, so that no answer an upload would take in time is mistaken for its.
    static constexpr double SoundChangeAnswerSeconds = UploadConfirmationTimeoutSeconds;

    /// The bundles of accessory tags probed after connecting, in order; the first tag of each is asked for.
    static const std::vector<std::vector<TagID>>& TagBundles();

    /// A new train for the info's device address and configuration, its tag probe started.
    static std::shared_ptr<Train> FromConnection(const link::ConnectionInfo& info);

    Train(Key, TavoZentraTrainConfig trainConfig, std::string deviceAddress);
    Train(const Train&) = delete;
    Train& operator=(const Train&) = delete;

    common::Event<const protocol::TavoCommandMessage&> MessageReceived;

    /// Writes one message; a sound change request then awaits its answer (see `SendAudio`).
    void ExecuteMessage(const protocol::TavoCommandMessage& message);

    /// Ends when the response to `messageID` arrives, `timeout` seconds of real time pass (a
    /// time-out of 0 or less sets no limit) or this train disconnects, whichever comes first.
    engine::Task WaitForResponse(protocol::TavoMessageIdentifier messageID, float timeout);

    /// Uploads a sound into a slot and ends with the outcome (see `UploadOutcome`). Uploads on one
    /// train take turns: this one starts once every upload asked for earlier has ended, and once
    /// no sound change written on this train awaits its answer (each does for at most
    /// `SoundChangeAnswerSeconds`). The engine answers in the order it was written to, and the
    /// answer of a sound change carries nothing else to tell it by: so a change-sound answer goes
    /// first to the sound changes written before this upload's end packet, and to the failure
    /// the engine gives for an upload stopped before its end packet; only the next one is this
    /// upload's. The outcome is that answer to the end packet (`Confirmed` when its first payload
    /// byte is 0, then also after `onFinish`), or the first of: a refusal during the upload (no
    /// further packet, no `onFinish`), the token's stop, the train's disconnection, the time-out
    /// (no answer within `UploadConfirmationTimeoutSeconds` of the end packet, or a packet not
    /// reported written within it). A success before the end packet is nobody's and ignored.
    SoundUpload SendAudio(SoundID soundID, common::Bytes encodedAudioBytes, std::function<void()> onStart,
                          std::function<void(float)> onProgress, std::function<void()> onFinish,
                          std::stop_token cancellationToken);
    /// Uploads `SILENCE_NUO` into `SilenceHack`; it belongs after a `Confirmed` upload only.
    /// `onStart` runs as its first packet goes out.
    SoundUpload SendSilence(std::function<void()> onStart = nullptr);
    /// Sends the factory reset request; the engine's answer empties the enabled tags.
    void Reset();
    /// Stores the accessory programs of one target with `Skin1` sounds and waits up to 10 s for
    /// the first confirmation.
    engine::Task UpdatePortalActions(SoundTarget soundTarget);
    void EnableAllTags();
    /// Raises the argument error of `ToTagID` for a target that is neither the engine's own,
    /// `AllSoundTargets`, nor an accessory.
    bool HasSoundsFor(SoundTarget soundTarget) const;

    const TavoZentraTrainConfig& TrainConfig() const { return _trainConfig; }
    const std::string& DeviceAddress() const { return _deviceAddress; }
    /// True once the tag probe has finished.
    bool Initialized() const { return _initialized; }
    bool IsConnected() const { return _isConnected; }
    void SetIsConnected(bool isConnected) { _isConnected = isConnected; }
    link::ConnectionInfo ConnectionInfo() const;

    /// The response identifier waited for after `messageID`, or nothing when none is.
    static std::optional<protocol::TavoMessageIdentifier> TryGetResponseID(protocol::TavoMessageIdentifier messageID);

private:
    void OnMessageReceived(const protocol::TavoCommandMessage& message);
    /// Drops the answers owed that have waited longer than `SoundChangeAnswerSeconds`.
    void ForgetOverdueAnswers();
    /// Notes an answer the engine owes to something other than the upload that runs, written at `writtenAt`.
    void OweAnswer(double writtenAt);
    /// Whether a change-sound answer arriving now is owed to something written before the
    /// running upload's end packet (or to anything at all, with no upload running); it is then
    /// taken off the list.
    bool TakeOwedAnswer();
    static void PrintReceivedMessage(const protocol::TavoCommandMessage& message);

    static engine::Task CheckForPortalActions(std::shared_ptr<Train> self);
    static engine::Task CheckIfTagBundleIsEnabled(std::shared_ptr<Train> self, std::vector<TagID> tags);
    static engine::Task RunWaitForResponse(std::shared_ptr<Train> self, protocol::TavoMessageIdentifier messageID,
                                           float timeout);
    static engine::TaskOf<UploadOutcome> RunSendAudio(std::shared_ptr<Train> self, SoundID soundID,
                                                      common::Bytes encodedAudioBytes, std::function<void()> onStart,
                                                      std::function<void(float)> onProgress,
                                                      std::function<void()> onFinish,
                                                      std::stop_token cancellationToken);
    static engine::Task RunUpdatePortalActions(std::shared_ptr<Train> self, SoundTarget soundTarget);

    std::unique_ptr<TavoMessageBroker> _messageBroker;
    std::set<TagID> _enabledTags;
    TavoZentraTrainConfig _trainConfig;
    std::string _deviceAddress;
    bool _initialized = false;
    bool _isConnected = false;
    /// The uploads running or waiting for their turn, in the order they were asked for.
    std::deque<const void*> _uploadTurns;
    /// Whether the last upload was stopped before its end packet, and the engine still holds it.
    bool _engineHoldsUnfinishedUpload = false;
    /// Real times at which the change-sound answers still owed to sound changes and to ended
    /// uploads were asked for, oldest first.
    std::deque<double> _answersOwed;
    /// Whether an upload listens for its answer, and when its end packet was written.
    bool _uploadListening = false;
    std::optional<double> _uploadEndWrittenAt;
    /// The change-sound answers owed to nothing else, for the running upload.
    common::Event<const protocol::TavoCommandMessage&> _uploadAnswers;
};

}  // namespace toytrain::link
