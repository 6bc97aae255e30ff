/*
 * Builds what is sent to the engine: single commands, sequences that mix commands with pauses and
 * waits, and the packets of a sound upload. To change an accessory's sound, the target and skin
 * are resolved to a tag and a sound slot, one program per engine status is encoded into a store
 * request, and a wait for the response follows. Targets without a sound choice get a single
 * ChangeSoundRequest instead. The order of the returned lists matters, since each wait refers to
 * the requests before it.
 */
#include "toytrain/protocol/TavoMessageBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Errors.h"
#include "toytrain/protocol/PortalActionMessages.h"
#include "toytrain/protocol/WireByte.h"

namespace toytrain::protocol {

using common::Bytes;

namespace {
using SoundID = TavoCommandMessage::SoundID;
using SoundSkin = TavoCommandMessage::SoundSkin;
using SoundTarget = TavoCommandMessage::SoundTarget;

/// Accessories with a sound choice, in the order the change-all sequence visits them.
constexpr std::array SelectableAccessoryTargets = {
    SoundTarget::DepotWash,          SoundTarget::DepotWorkShop, SoundTarget::BlazeActionTunnel,
    SoundTarget::CascadeTunnel,      SoundTarget::CanyonActionTunnel, SoundTarget::WobbleTunnel,
    SoundTarget::DuskTunnel,         SoundTarget::MoonlitStation,
};

bool IsSelectableAccessoryTarget(SoundTarget target)
{
    return std::find(SelectableAccessoryTargets.begin(), SelectableAccessoryTargets.end(), target) !=
           SelectableAccessoryTargets.end();
}

/// Accessories whose programs take no sound.
bool HasFixedProgram(SoundTarget target)
{
    // TryGetRecordingSoundTarget finds no slot for these four, so CreatePortalActionRequests needs
    // this test to build their programs, with NoSound as the slot.
    return target == SoundTarget::DepotEntry || target == SoundTarget::TurnpikeOpen ||
           target == SoundTarget::TurnpikeClosed || target == SoundTarget::MoonlitEntry;
}

/// The built-in slots for skins 1 to 3 and the recording slot of a selectable accessory.
struct AccessorySlots {
    SoundTarget target;
    std::array<SoundID, 3> builtIn;
    SoundID recording;
};

// Searched by target, so the order of rows is free, but the order inside builtIn is not: index 0
// belongs to Skin1. The rows must cover the same accessories as SelectableAccessoryTargets,
// because a target listed only there would find no slot and get no requests.
constexpr std::array<AccessorySlots, 8> SelectableAccessorySlots = {{
    {SoundTarget::DepotWash,
     {SoundID::WashingStationForwardEmbedded1, SoundID::WashingStationForwardEmbedded2,
      SoundID::WashingStationForwardEmbedded3},
     SoundID::WashingStationForwardRecord},
    {SoundTarget::DepotWorkShop,
     {SoundID::WorkshopForwardEmbedded1, SoundID::WorkshopForwardEmbedded2, SoundID::WorkshopForwardEmbedded3},
     SoundID::WorkshopForwardRecord},
    {SoundTarget::BlazeActionTunnel,
     {SoundID::BlazeActionEmbedded1, SoundID::BlazeActionEmbedded2, SoundID::BlazeActionEmbedded3},
     SoundID::BlazeActionRecord},
    {SoundTarget::CascadeTunnel,
     {SoundID::CascadeTunnelEmbedded1, SoundID::CascadeTunnelEmbedded2, SoundID::CascadeTunnelEmbedded3},
     SoundID::CascadeTunnelRecorded},
    {SoundTarget::CanyonActionTunnel,
     {SoundID::CanyonActionTunnelEmbedded1, SoundID::CanyonActionTunnelEmbedded2,
      SoundID::CanyonActionTunnelEmbedded3},
     SoundID::CanyonActionTunnelRecorded},
    {SoundTarget::WobbleTunnel,
     {SoundID::WobbleTunnelEmbedded1, SoundID::WobbleTunnelEmbedded2, SoundID::WobbleTunnelEmbedded3},
     SoundID::WobbleTunnelRecorded},
    {SoundTarget::MoonlitStation,
     {SoundID::MoonlitStationEmbedded1, SoundID::MoonlitStationEmbedded2, SoundID::MoonlitStationEmbedded3},
     SoundID::MoonlitStationRecorded},
    {SoundTarget::DuskTunnel,
     {SoundID::DuskTunnelEmbedded1, SoundID::DuskTunnelEmbedded2, SoundID::DuskTunnelEmbedded3},
     SoundID::DuskTunnelRecorded},
}};

/// The stream cut into zero-padded packets, its last two bytes replaced by the end mark FF FF.
/// With a single byte in the last packet the first of them is the last byte of the packet before
/// it, so the engine still receives n bytes ending in FF FF, as for every other length.
std::vector<Bytes> DataPackets(std::span<const std::uint8_t> stream)
{
    constexpr std::size_t size = TavoMessageBuilder::AUDIO_PACKET_SIZE;
    std::vector<Bytes> packets;
    for (std::size_t offset = 0; offset < stream.size(); offset += size) {
        const auto chunk = stream.subspan(offset, std::min(size, stream.size() - offset));
        Bytes packet(size, 0);
        std::copy(chunk.begin(), chunk.end(), packet.begin());
        packets.push_back(std::move(packet));
    }
    // Each index is split into packet and position, so the mark may span two packets: with size +
    // 1 bytes, the indices size - 1 and size hit the end of packet 0 and the start of packet 1.
    // The stream needs at least two bytes, as the unsigned subtraction would wrap otherwise. Only
    // the packet copies are marked, not the stream.
    for (const std::size_t index : {stream.size() - 2, stream.size() - 1}) packets[index / size][index % size] = 0xFF;
    return packets;
}

TavoCommandMessage WaitFor(TavoMessageIdentifier response)
{
    // The chained call returns a reference to the temporary, which is copied into the result
    // before the temporary ends.
    return TavoCommandMessage().WithWaitForResponse(response);
}
}  // namespace

TavoCommandMessage TavoMessageBuilder::CreateRemoteControlMessage(RemoteControlDirection direction,
                                                                   RemoteControlSpeed speed)
{
    // Neutral sends 0 whatever the direction, so Backward does not leave its 16 in the byte;
    // Backward with Speed3 gives 16 + 3 = 19.
    const std::uint8_t value =
        speed == RemoteControlSpeed::Neutral ? 0 : static_cast<std::uint8_t>(WireByte(direction) + WireByte(speed));
    return TavoCommandMessage(TavoMessageIdentifier::RemoteControl, Bytes{value});
}

TavoCommandMessage TavoMessageBuilder::CreateSetLightColorMessage(LightState lightState)
{
    return TavoCommandMessage(TavoMessageIdentifier::SetLightColor, Bytes{WireByte(lightState)});
}

TavoCommandMessage TavoMessageBuilder::CreatePlayRecordedSoundMessage(bool shouldPlay)
{
    return TavoCommandMessage(TavoMessageIdentifier::PlayRecordedSound,
                              Bytes{static_cast<std::uint8_t>(shouldPlay ? 1 : 0)});
}

TavoCommandMessage TavoMessageBuilder::CreatePlaySoundMessage(SoundID soundID)
{
    return TavoCommandMessage(TavoMessageIdentifier::PlaySoundByID, Bytes{WireByte(soundID)});
}

TavoCommandMessage TavoMessageBuilder::CreateTrainStatusRequestMessage()
{
    return TavoCommandMessage(TavoMessageIdentifier::TrainStatusRequest, Bytes{0});
}

TavoCommandMessage TavoMessageBuilder::CreateFirmwareRequest()
{
    return TavoCommandMessage(TavoMessageIdentifier::FirmwareVersionRequest, Bytes{0});
}

TavoCommandMessage TavoMessageBuilder::CreateChangeStationSoundRequestMessage(StationSoundId stationSoundId)
{
    // Uses the same request as the skin change, but the second byte is a station sound:
    // StationLondon sends 6, 242.
    return TavoCommandMessage(TavoMessageIdentifier::ChangeSoundRequest,
                              Bytes{WireByte(SoundTarget::Station), WireByte(stationSoundId)});
}

TavoCommandMessage TavoMessageBuilder::CreateFactoryResetRequestMessage()
{
    return TavoCommandMessage(TavoMessageIdentifier::FactoryResetRequest,
                              Bytes(FACTORY_RESET_CONFIRMATION.begin(), FACTORY_RESET_CONFIRMATION.end()));
}

TavoCommandMessage TavoMessageBuilder::CreateTagConfigureRequest(TagID tagID, EngineStatus engineStatus)
{
    return TavoCommandMessage(TavoMessageIdentifier::TagConfigureRequest, Bytes{WireByte(tagID), WireByte(engineStatus)});
}

TavoCommandMessage TavoMessageBuilder::CreateDelayMessage(float delayInSeconds)
{
    return TavoCommandMessage().WithTimeDelay(delayInSeconds);
}

TavoCommandMessage TavoMessageBuilder::CreateDefaultChangeRequestMessage(SoundTarget soundTarget, SoundSkin soundSkin)
{
    return TavoCommandMessage(TavoMessageIdentifier::ChangeSoundRequest, Bytes{WireByte(soundTarget), WireByte(soundSkin)});
}

std::vector<TavoCommandMessage> TavoMessageBuilder::CreateChangeSoundRequestMessages(SoundTarget soundTarget,
                                                                                     SoundSkin soundSkin)
{
    // Only accessories with a sound choice need new programs, because their slot is written into
    // the steps. All other targets, including CascadeBridge and the turnpikes, change with one
    // request and its own response.
    if (!IsSelectableAccessoryTarget(soundTarget)) {
        return {CreateDefaultChangeRequestMessage(soundTarget, soundSkin),
                WaitFor(TavoMessageIdentifier::ChangeSoundResponse)};
    }
    std::vector<TavoCommandMessage> messages = CreatePortalActionRequests(soundTarget, soundSkin);
    messages.push_back(WaitFor(TavoMessageIdentifier::StorePortalActionResponse));
    SoundID slot{};
    // The lookup is repeated because the requests do not hand back the slot they used. The delay
    // keeps the next entry of the sequence from starting until the preview time has passed.
    if (TryGetRecordingSoundTarget(soundTarget, soundSkin, slot)) {
        messages.push_back(CreatePlaySoundMessage(slot));
        messages.push_back(CreateDelayMessage(SOUND_PREVIEW_SECONDS));
    }
    return messages;
}

std::vector<TavoCommandMessage> TavoMessageBuilder::CreateChangeAllSoundRequestMessages(
    SoundSkin soundSkin, const std::function<bool(SoundTarget)>& hasSoundsFor)
{
    std::vector<TavoCommandMessage> messages;
    for (const SoundTarget target : SelectableAccessoryTargets) {
        if (!hasSoundsFor(target)) continue;
        const auto requests = CreatePortalActionRequests(target, soundSkin);
        messages.insert(messages.end(), requests.begin(), requests.end());
    }
    // One wait covers all the programs, and it is added only if at least one was requested. None
    // is when hasSoundsFor declines every target or the skin is Skin4 or Skin5, which have no
    // accessory slots.
    const bool storesPrograms = std::any_of(messages.begin(), messages.end(), [](const TavoCommandMessage& m) {
        return m.MessageId() == TavoMessageIdentifier::StorePortalActionRequest;
    });
    if (storesPrograms) messages.push_back(WaitFor(TavoMessageIdentifier::StorePortalActionResponse));
    messages.push_back(CreateDefaultChangeRequestMessage(SoundTarget::AllSoundTargets, soundSkin));
    messages.push_back(WaitFor(TavoMessageIdentifier::ChangeSoundResponse));
    return messages;
}

std::vector<TavoCommandMessage> TavoMessageBuilder::CreatePortalActionRequests(SoundTarget target, SoundSkin skin)
{
    // Throws for targets that are not accessories, such as Horn, before any request is built.
    const TagID tag = TavoCommandMessage::ToTagID(target);
    SoundID slot = SoundID::NoSound;
    const bool found = TryGetRecordingSoundTarget(target, skin, slot);
    // An accessory with neither a fixed program nor a slot for this skin yields an empty list, not
    // an error: DuskTunnel with Skin4, for example.
    if (HasFixedProgram(target) || found) return CreatePortalActionRequests(tag, slot);
    return {};
}

bool TavoMessageBuilder::TryGetRecordingSoundTarget(SoundTarget soundTarget, SoundSkin skin, SoundID& id)
{
    // Set first, so that every false return leaves NoSound in the caller's variable.
    id = SoundID::NoSound;
    // These two accessories have one slot whatever the skin, even one outside the enumeration.
    if (soundTarget == SoundTarget::CascadeBridge) {
        id = SoundID::CascadeBridgeEmbedded;
        return true;
    }
    // Success is what counts here: it lets CreatePortalActionRequests go on, while
    // CreateStorePortalAction does not pass the slot to the platform program.
    if (soundTarget == SoundTarget::MoonlitPlatform) {
        id = SoundID::MoonlitPlatformEmbedded;
        return true;
    }
    const auto slots = std::find_if(SelectableAccessorySlots.begin(), SelectableAccessorySlots.end(),
                                    [&](const AccessorySlots& s) { return s.target == soundTarget; });
    if (slots == SelectableAccessorySlots.end()) return false;
    // WobbleTunnel with Skin2 gives builtIn[1], slot 170, and with RecordedSound slot 172. Skin4
    // and Skin5 fall to the default, since an accessory has three built-in sounds.
    switch (skin) {
    case SoundSkin::Skin1: id = slots->builtIn[0]; return true;
    case SoundSkin::Skin2: id = slots->builtIn[1]; return true;
    case SoundSkin::Skin3: id = slots->builtIn[2]; return true;
    case SoundSkin::RecordedSound: id = slots->recording; return true;
    default: return false;
    }
}

StorePortalAction TavoMessageBuilder::CreateStorePortalAction(TagID tagID, EngineStatus engineStatus, SoundID soundID)
{
    using P = PortalActionMessages;
    switch (tagID) {
    case TagID::DepotEntry: return P::CreateDepotEntryAction(engineStatus);
    case TagID::DepotWash:
    case TagID::DepotWorkShop: return P::CreateDepotAction(engineStatus, soundID);
    case TagID::CascadeBridge: return P::CreateCascadeBridgeAction(engineStatus, soundID);
    case TagID::CascadeTunnel: return P::CreateCascadeTunnelAction(engineStatus, soundID);
    case TagID::CanyonActionTunnel: return P::CreateCanyonActionTunnelAction(engineStatus, soundID);
    case TagID::BlazeActionTunnel: return P::CreateBlazeActionTunnelAction(engineStatus, soundID);
    case TagID::WobbleTunnel: return P::CreateWobbleTunnelAction(engineStatus, soundID);
    case TagID::TurnpikeClosed: return P::CreateTurnpikeClosedAction(engineStatus);
    case TagID::TurnpikeOpen: return P::CreateTurnpikeOpenAction(engineStatus);
    case TagID::MoonlitEntry: return P::CreateMoonlitEntryAction(engineStatus);
    case TagID::MoonlitStation: return P::CreateMoonlitStationAction(engineStatus, soundID);
    case TagID::MoonlitPlatform: return P::CreateMoonlitPlatformAction(engineStatus);
    case TagID::DuskTunnel: return P::CreateDuskTunnelAction(engineStatus, soundID);
    }
    // Every TagID has a case above, so only a value from outside the enumeration gets here.
    throw common::ArgumentOutOfRangeError(
        "tagID", fmt::format("No portal action program for tag {0}. (Parameter 'tagID')", ToString(tagID)));
}

std::vector<TavoCommandMessage> TavoMessageBuilder::CreatePortalActionRequests(TagID tagID, SoundID soundID)
{
    std::vector<TavoCommandMessage> requests;
    // The engine's behaviour at a tag depends on its driving state, so each status gets its own
    // program and its own request.
    for (const auto& status : common::EnumEntries<EngineStatus>()) {
        const StorePortalAction action = CreateStorePortalAction(tagID, status.value, soundID);
        requests.push_back(CreateStorePortalActionRequest(tagID, status.value, action.Steps()));
    }
    return requests;
}

TavoCommandMessage TavoMessageBuilder::CreateStorePortalActionRequest(
    TagID tagID, EngineStatus engineStatus, const std::vector<StorePortalAction::Step>& steps)
{
    // Tag, status and step count, then six bytes per step: DepotWash, SlowForward and two steps
    // give 78, 1, 2 and 12 more bytes. At most 41 steps (249 bytes) fit the 254-byte payload
    // limit; a longer program is refused only when the frame is built.
    Bytes payload{WireByte(tagID), WireByte(engineStatus), static_cast<std::uint8_t>(steps.size())};
    for (const auto& step : steps) payload.insert(payload.end(), step.begin(), step.end());
    return TavoCommandMessage(TavoMessageIdentifier::StorePortalActionRequest, std::move(payload))
        .WithResponseFromBluetoothLayer(false);
}

std::vector<TavoAudioChunkMessage> TavoMessageBuilder::CreateRecordingChunkMessages(
    std::span<std::uint8_t> encodedAudioBytes, SoundID soundID)
{
    const std::size_t n = encodedAudioBytes.size();
    if (n < ENCODED_AUDIO_HEADER_SIZE) {
        throw common::ArgumentError(fmt::format(
            "An encoded sound of {0} bytes is shorter than its {1}-byte header.", n, ENCODED_AUDIO_HEADER_SIZE));
    }
    // The length 6 counts the identifier, four size bytes and the slot. The size is that of the
    // whole encoded sound without packet padding, high byte first: 70000 gives 0, 1, 17, 112.
    const std::array<std::uint8_t, 8> header = {
        TavoCommandMessage::Start,
        6,
        WireByte(TavoMessageIdentifier::RecordSoundById),
        static_cast<std::uint8_t>(n >> 24),
        static_cast<std::uint8_t>(n >> 16),
        static_cast<std::uint8_t>(n >> 8),
        static_cast<std::uint8_t>(n),
        WireByte(soundID),
    };
    const std::size_t afterHeader = n - ENCODED_AUDIO_HEADER_SIZE;
    // Writes the size after the header into bytes 4 to 7, low byte first, unlike the size above:
    // 1000 gives 232, 3, 0, 0. This changes the caller's buffer and must happen before DataPackets
    // copies it.
    for (std::size_t i = 0; i < 4; ++i) encodedAudioBytes[4 + i] = static_cast<std::uint8_t>(afterHeader >> (8 * i));

    // The announcing packet has to come first, ahead of the sound data in stream order.
    std::vector<TavoAudioChunkMessage> packets{TavoAudioChunkMessage(header)};
    for (const auto& packet : DataPackets(encodedAudioBytes)) packets.emplace_back(packet);
    return packets;
}

}  // namespace toytrain::protocol
