#pragma once

#include <array>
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
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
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

    /// The bundles of accessory tags probed after connecting, in order; the first tag of each is asked for.
    static const std::vector<std::vector<TagID>>& TagBundles();

    /// A new train for the info's device address and configuration, its tag probe started.
    static std::shared_ptr<Train> FromConnection(const link::ConnectionInfo& info);

    Train(Key, TavoZentraTrainConfig trainConfig, std::string deviceAddress);
    Train(const Train&) = delete;
    Train& operator=(const Train&) = delete;

    common::Event<const protocol::TavoCommandMessage&> MessageReceived;

    void ExecuteMessage(const protocol::TavoCommandMessage& message);

    /// Ends when the response to `messageID` arrives, `timeout` seconds of real time pass (a
    /// time-out of 0 or less sets no limit) or this train disconnects, whichever comes first.
    engine::Task WaitForResponse(protocol::TavoMessageIdentifier messageID, float timeout);

    /// Uploads a sound into a slot and ends when the engine confirms it (or the link is lost).
    /// Stopping the token stops the paced upload but not the wait for the confirmation.
    engine::Task SendAudio(SoundID soundID, common::Bytes encodedAudioBytes, std::function<void()> onStart,
                           std::function<void(float)> onProgress, std::function<void()> onFinish,
                           std::stop_token cancellationToken);
    /// Uploads `SILENCE_NUO` into `SilenceHack`.
    engine::Task SendSilence();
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
    static void PrintReceivedMessage(const protocol::TavoCommandMessage& message);

    static engine::Task CheckForPortalActions(std::shared_ptr<Train> self);
    engine::Task CheckIfTagBundleIsEnabled(std::vector<TagID> tags);
    static engine::Task RunWaitForResponse(std::shared_ptr<Train> self, protocol::TavoMessageIdentifier messageID,
                                           float timeout);
    static engine::Task RunSendAudio(std::shared_ptr<Train> self, SoundID soundID, common::Bytes encodedAudioBytes,
                                     std::function<void()> onStart, std::function<void(float)> onProgress,
                                     std::function<void()> onFinish, std::stop_token cancellationToken);
    static engine::Task RunUpdatePortalActions(std::shared_ptr<Train> self, SoundTarget soundTarget);
    static engine::Task KeepAliveWhile(std::shared_ptr<Train> self, engine::Task task);

    std::unique_ptr<TavoMessageBroker> _messageBroker;
    std::set<TagID> _enabledTags;
    TavoZentraTrainConfig _trainConfig;
    std::string _deviceAddress;
    bool _initialized = false;
    bool _isConnected = false;
};

}  // namespace toytrain::link
