#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/Bytes.h"
#include "common/EnumNames.h"
#include "toytrain/protocol/ITavoMessage.h"
#include "toytrain/protocol/TavoCommandMessageType.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"

namespace toytrain::protocol {

/// One entry of a message array: a command framed as
/// [170, length, identifier, payload..., checksum], a pause, or a wait for a response.
///
/// The payload is shared, not copied: changing the array after construction changes later
/// frames, and copies of a message share their payload.
class TavoCommandMessage final : public ITavoMessage {
public:
    static constexpr std::uint8_t Start = 170;

    enum class RemoteControlSpeed : std::uint8_t {
        Neutral = 0, Speed1 = 1, Speed2 = 2, Speed3 = 3, Speed4 = 4,
        Speed5 = 5, Speed6 = 6, Speed7 = 7, Speed8 = 8,
    };

    /// High nibble of the remote-control byte.
    enum class RemoteControlDirection : std::uint8_t { Forward = 0, Backward = 16 };

    /// High nibble the colour, low nibble 0xA full brightness.
    enum class LightState : std::uint8_t {
        Off = 0, Yellow = 26, Orange = 42, Red = 58, Pink = 74, Purple = 90,
        Blue = 106, Turquoise = 122, BrightGreen = 138, DeepGreen = 154, White = 170,
    };

    /// What a sound is for: a driving situation, the horn, all targets, or a track accessory.
    enum class SoundTarget : std::uint8_t {
        Forward = 0, Stop = 1, Backing = 2, Crash = 3, Repair = 4, Celebrate = 5, Station = 6,
        Horn = 57,
        AllSoundTargets = 170,
        DepotEntry = 171, DepotWash = 172, DepotWorkShop = 173, BlazeActionTunnel = 174,
        CascadeBridge = 175, CascadeTunnel = 176, CanyonActionTunnel = 177, WobbleTunnel = 178,
        TurnpikeOpen = 179, TurnpikeClosed = 180, MoonlitEntry = 181, MoonlitPlatform = 182,
        MoonlitStation = 183, DuskTunnel = 184,
    };

    /// The tag the engine reads on an accessory (there is no 83).
    enum class TagID : std::uint8_t {
        DepotEntry = 77, DepotWash = 78, DepotWorkShop = 79, CascadeBridge = 80,
        CascadeTunnel = 81, CanyonActionTunnel = 82, BlazeActionTunnel = 84, WobbleTunnel = 85,
        TurnpikeClosed = 86, TurnpikeOpen = 87, MoonlitEntry = 88, MoonlitStation = 89,
        MoonlitPlatform = 90, DuskTunnel = 91,
    };

    enum class SoundSkin : std::uint8_t {
        Skin1 = 240, Skin2 = 241, Skin3 = 242, Skin4 = 243, Skin5 = 244, RecordedSound = 245,
    };

    enum class StationSoundId : std::uint8_t {
        StationMalmoe = 240, StationBerlin = 241, StationLondon = 242, StationParis = 243,
        StationNewYork = 244, RecordedSound = 245, StationTokyo = 246, StationSpace = 247,
    };

    /// A sound slot of the engine. In an action step `StopPlaying` stops the sound and
    /// `NoSound` keeps the current one.
    enum class SoundID : std::uint8_t {
        NoSound = 0,
        PowerOn = 15,
        PowerOff = 16,
        ForwardEmbedded1 = 17,
        StopEmbedded1 = 21,
        BackingEmbedded1 = 25,
        ForwardRecord = 128,
        StopRecord = 129,
        BackingRecord = 130,
        CrashRecord = 131,
        RepairRecord = 132,
        CelebrationRecord = 133,
        StationRecord = 134,
        TrainRecord = 135,
        WashingStationForwardEmbedded1 = 141,
        WashingStationForwardEmbedded2 = 142,
        WashingStationForwardEmbedded3 = 143,
        WashingStationForwardRecord = 144,
        WorkshopForwardEmbedded1 = 145,
        WorkshopForwardEmbedded2 = 146,
        WorkshopForwardEmbedded3 = 147,
        WorkshopForwardRecord = 148,
        BlazeActionEmbedded1 = 165,
        BlazeActionEmbedded2 = 166,
        BlazeActionEmbedded3 = 167,
        BlazeActionRecord = 168,
        CascadeBridgeEmbedded = 149,
        CascadeTunnelEmbedded1 = 153,
        CascadeTunnelEmbedded2 = 154,
        CascadeTunnelEmbedded3 = 155,
        CascadeTunnelRecorded = 156,
        CanyonActionTunnelEmbedded1 = 157,
        CanyonActionTunnelEmbedded2 = 158,
        CanyonActionTunnelEmbedded3 = 159,
        CanyonActionTunnelRecorded = 160,
        WobbleTunnelEmbedded1 = 169,
        WobbleTunnelEmbedded2 = 170,
        WobbleTunnelEmbedded3 = 171,
        WobbleTunnelRecorded = 172,
        TurnpikeEmbedded = 173,
        MoonlitStationEmbedded1 = 185,
        MoonlitStationEmbedded2 = 186,
        MoonlitStationEmbedded3 = 187,
        MoonlitStationRecorded = 188,
        MoonlitPlatformEmbedded = 189,
        DuskTunnelEmbedded1 = 193,
        DuskTunnelEmbedded2 = 194,
        DuskTunnelEmbedded3 = 195,
        DuskTunnelRecorded = 196,
        StopPlaying = 239,
        SilenceHack = 215,  ///< receives the short silence uploaded after a content update
    };

    /// First payload byte of the sound-change, portal-action and factory-reset responses.
    enum class ChangeSoundResponseSuccessStatus : std::uint8_t { Success = 0, Fail = 1 };

    /// The driving state for which a portal action program is stored.
    enum class EngineStatus : std::uint8_t {
        NormalForward = 0, SlowForward = 1, BrokenForward = 2,
        NormalBackward = 3, SlowBackward = 4, BrokenBackward = 5,
    };

    /// An empty entry, only used to make pause and wait entries.
    TavoCommandMessage() = default;

    /// A command written with response; the payload array is shared, not copied.
    TavoCommandMessage(TavoMessageIdentifier identifier, std::shared_ptr<common::Bytes> payload);

    /// A command written with response, owning a new payload array.
    TavoCommandMessage(TavoMessageIdentifier identifier, common::Bytes payload);

    TavoCommandMessage& WithResponseFromBluetoothLayer(bool withResponse);
    TavoCommandMessage& WithTimeDelay(float delay);
    TavoCommandMessage& WithWaitForResponse(TavoMessageIdentifier response);

    TavoCommandMessageType Type() const { return _type; }
    TavoMessageIdentifier MessageId() const { return _messageId; }
    /// Seconds; only meaningful for `TimeDelay` entries.
    float Delay() const { return _delay; }
    /// Null for pause and wait entries.
    const std::shared_ptr<common::Bytes>& Payload() const { return _payload; }
    bool SendWithResponseFromBluetoothLayer() const override { return _sendWithResponse; }

    /// Two's complement of the byte sum of length, identifier and payload; recomputed per call.
    std::uint8_t Checksum() const;

    /// A new frame [170, length, identifier, payload..., checksum] on every call.
    common::Bytes RawBytes() const override;

    /// The sound slot that receives a recording made for the target.
    static SoundID ToRecordingTarget(SoundTarget soundTarget);

    /// The tag of an accessory target; other targets are refused.
    static TagID ToTagID(SoundTarget soundTarget);

private:
    /// Payload length + 1; a payload longer than 254 bytes cannot be framed.
    std::uint8_t Length() const;

    TavoCommandMessageType _type = TavoCommandMessageType::SendMessage;
    TavoMessageIdentifier _messageId{0};
    float _delay = 0.0F;
    std::shared_ptr<common::Bytes> _payload;
    bool _sendWithResponse = false;
};

TOYTRAIN_ENUM_NAMES(TavoCommandMessage::RemoteControlSpeed, "RemoteControlSpeed");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::RemoteControlDirection, "RemoteControlDirection");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::LightState, "LightState");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::SoundTarget, "SoundTarget");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::TagID, "TagID");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::SoundSkin, "SoundSkin");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::StationSoundId, "StationSoundId");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::SoundID, "SoundID");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::ChangeSoundResponseSuccessStatus, "ChangeSoundResponseSuccessStatus");
TOYTRAIN_ENUM_NAMES(TavoCommandMessage::EngineStatus, "EngineStatus");

}  // namespace toytrain::protocol
