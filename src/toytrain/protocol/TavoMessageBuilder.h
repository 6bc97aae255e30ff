#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "toytrain/protocol/StorePortalAction.h"
#include "toytrain/protocol/TavoAudioChunkMessage.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// Stateless factory of every outgoing message. Array builders return ordered entries that mix
/// commands (`SendMessage`), pauses (`TimeDelay`) and waits (`WaitForResponse`), to be run in
/// order by one executor.
class TavoMessageBuilder {
public:
    using RemoteControlDirection = TavoCommandMessage::RemoteControlDirection;
    using RemoteControlSpeed = TavoCommandMessage::RemoteControlSpeed;
    using LightState = TavoCommandMessage::LightState;
    using SoundID = TavoCommandMessage::SoundID;
    using SoundSkin = TavoCommandMessage::SoundSkin;
    using SoundTarget = TavoCommandMessage::SoundTarget;
    using StationSoundId = TavoCommandMessage::StationSoundId;
    using TagID = TavoCommandMessage::TagID;
    using EngineStatus = TavoCommandMessage::EngineStatus;

    /// The pair the engine requires in every factory reset request. Complementary bytes, so that
    /// no single corrupted or stuck byte passes for a confirmation.
    static constexpr std::array<std::uint8_t, 2> FACTORY_RESET_CONFIRMATION = {0x5A, 0xA5};

    /// Bytes of stream data per upload packet.
    static constexpr std::size_t AUDIO_PACKET_SIZE = 16;

    /// Length of the header every encoded sound stream starts with.
    static constexpr std::size_t ENCODED_AUDIO_HEADER_SIZE = 12;

    /// Seconds the engine gets to play a newly chosen accessory sound as a preview.
    static constexpr float SOUND_PREVIEW_SECONDS = 2.0F;

    /// Payload 0 when the speed is `Neutral` (whatever the direction), else direction + speed.
    static TavoCommandMessage CreateRemoteControlMessage(RemoteControlDirection direction, RemoteControlSpeed speed);
    static TavoCommandMessage CreateSetLightColorMessage(LightState lightState);
    static TavoCommandMessage CreatePlayRecordedSoundMessage(bool shouldPlay);
    static TavoCommandMessage CreatePlaySoundMessage(SoundID soundID);
    static TavoCommandMessage CreateTrainStatusRequestMessage();
    static TavoCommandMessage CreateFirmwareRequest();
    static TavoCommandMessage CreateChangeStationSoundRequestMessage(StationSoundId stationSoundId);
    static TavoCommandMessage CreateFactoryResetRequestMessage();
    /// Asks whether the engine has a program stored for the tag.
    static TavoCommandMessage CreateTagConfigureRequest(TagID tagID, EngineStatus engineStatus);
    static TavoCommandMessage CreateDelayMessage(float delayInSeconds);

    /// For a selectable accessory: the six program uploads, a wait for their confirmation and,
    /// when the skin has a slot, a preview of the new sound. For any other target: one sound
    /// change request and a wait for its response.
    static std::vector<TavoCommandMessage> CreateChangeSoundRequestMessages(SoundTarget soundTarget, SoundSkin soundSkin);

    /// The program uploads of every selectable accessory for which hasSoundsFor is true (one
    /// wait after them, if any), then the sound change request for all targets and its wait.
    static std::vector<TavoCommandMessage> CreateChangeAllSoundRequestMessages(
        SoundSkin soundSkin, const std::function<bool(SoundTarget)>& hasSoundsFor);

    /// The six store requests (one per engine status) of an accessory target, or none when the
    /// skin has no slot for it. A target without a tag raises an argument error.
    static std::vector<TavoCommandMessage> CreatePortalActionRequests(SoundTarget target, SoundSkin skin);

    /// The packets of a sound upload: a header naming the slot and the stream length, then the
    /// stream in 16-byte packets whose last two stream bytes are replaced by the end mark FF FF.
    /// Rewrites bytes 4 to 7 of the stream (little-endian count of bytes after its header).
    /// A stream shorter than its 12-byte header is refused with an argument error.
    static std::vector<TavoAudioChunkMessage> CreateRecordingChunkMessages(
        std::span<std::uint8_t> encodedAudioBytes, SoundID soundID);

private:
    static TavoCommandMessage CreateDefaultChangeRequestMessage(SoundTarget soundTarget, SoundSkin soundSkin);
    static bool TryGetRecordingSoundTarget(SoundTarget soundTarget, SoundSkin skin, SoundID& id);
    static StorePortalAction CreateStorePortalAction(TagID tagID, EngineStatus engineStatus, SoundID soundID);
    static std::vector<TavoCommandMessage> CreatePortalActionRequests(TagID tagID, SoundID soundID);
    static TavoCommandMessage CreateStorePortalActionRequest(
        TagID tagID, EngineStatus engineStatus, const std::vector<StorePortalAction::Step>& steps);
};

}  // namespace toytrain::protocol
