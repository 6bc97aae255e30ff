/*
 * Builds the entries of a message array and turns command entries into frames. The constructors
 * make commands, while the With... calls change an entry in place and return it for chaining.
 * RawBytes and Checksum both go through Length first, which refuses entries that cannot be framed.
 * Two static lookups map a sound target to its recording slot or its accessory tag.
 */
#include "toytrain/protocol/TavoCommandMessage.h"

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "toytrain/protocol/WireByte.h"

namespace toytrain::protocol {

using common::Bytes;

TavoCommandMessage::TavoCommandMessage(TavoMessageIdentifier identifier, std::shared_ptr<Bytes> payload)
    : _messageId(identifier), _payload(std::move(payload)), _sendWithResponse(true)
{
}

TavoCommandMessage::TavoCommandMessage(TavoMessageIdentifier identifier, Bytes payload)
    : TavoCommandMessage(identifier, std::make_shared<Bytes>(std::move(payload)))
{
}

TavoCommandMessage& TavoCommandMessage::WithResponseFromBluetoothLayer(bool withResponse)
{
    _sendWithResponse = withResponse;
    return *this;
}

TavoCommandMessage& TavoCommandMessage::WithTimeDelay(float delay)
{
    _type = TavoCommandMessageType::TimeDelay;
    _delay = delay;
    return *this;
}

TavoCommandMessage& TavoCommandMessage::WithWaitForResponse(TavoMessageIdentifier response)
{
    // The identifier field is reused: it now names the awaited response and replaces any command
    // identifier set before.
    _type = TavoCommandMessageType::WaitForResponse;
    _messageId = response;
    return *this;
}

std::uint8_t TavoCommandMessage::Length() const
{
    // Only a null payload is refused; an empty one is valid and gives length 1, for the identifier
    // alone.
    if (!_payload) {
        throw common::InvalidOperationError(
            fmt::format("A {0} entry without payload has no frame.", _type));
    }
    // The length byte also counts the identifier, so 254 payload bytes give 255, the most one byte
    // can hold.
    if (_payload->size() > 254) {
        throw common::OverflowError(fmt::format(
            "A payload of {0} bytes is too long for a frame (at most 254).", _payload->size()));
    }
    return static_cast<std::uint8_t>(_payload->size() + 1);
}

std::uint8_t TavoCommandMessage::Checksum() const
{
    // Length throws on a null payload, so it must run before the loop dereferences the pointer.
    unsigned sum = Length() + WireByte(_messageId);
    for (const std::uint8_t b : *_payload) sum += b;
    // The bytes after the start byte then add up to 0 modulo 256. For length 3, identifier byte 9
    // and payload 1, 2 the sum is 15 and the checksum 241; a sum ending in 0x00 gives 0x100, which
    // the cast turns into 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

Bytes TavoCommandMessage::RawBytes() const
{
    const std::uint8_t length = Length();
    Bytes frame;
    // Three more bytes than the length counts: start, the length byte itself and the checksum. A
    // two-byte payload has length 3 and a frame of 6 bytes.
    frame.reserve(length + 3U);
    frame.push_back(Start);
    frame.push_back(length);
    frame.push_back(WireByte(_messageId));
    frame.insert(frame.end(), _payload->begin(), _payload->end());
    frame.push_back(Checksum());
    return frame;
}

TavoCommandMessage::SoundID TavoCommandMessage::ToRecordingTarget(SoundTarget soundTarget)
{
    switch (soundTarget) {
    case SoundTarget::Forward: return SoundID::ForwardRecord;
    case SoundTarget::Stop: return SoundID::StopRecord;
    case SoundTarget::Backing: return SoundID::BackingRecord;
    case SoundTarget::Crash: return SoundID::CrashRecord;
    case SoundTarget::Repair: return SoundID::RepairRecord;
    case SoundTarget::Celebrate: return SoundID::CelebrationRecord;
    case SoundTarget::Station: return SoundID::StationRecord;
    case SoundTarget::Horn: return SoundID::TrainRecord;
    case SoundTarget::DepotWash: return SoundID::WashingStationForwardRecord;
    case SoundTarget::DepotWorkShop: return SoundID::WorkshopForwardRecord;
    case SoundTarget::BlazeActionTunnel: return SoundID::BlazeActionRecord;
    case SoundTarget::CascadeTunnel: return SoundID::CascadeTunnelRecorded;
    case SoundTarget::CanyonActionTunnel: return SoundID::CanyonActionTunnelRecorded;
    case SoundTarget::WobbleTunnel: return SoundID::WobbleTunnelRecorded;
    case SoundTarget::MoonlitStation: return SoundID::MoonlitStationRecorded;
    case SoundTarget::DuskTunnel: return SoundID::DuskTunnelRecorded;
    // Targets without a recording slot, such as CascadeBridge or AllSoundTargets, end here: the
    // error is only logged and the caller gets ForwardRecord, whereas ToTagID throws.
    default:
        common::Log::Error("Unhandled enum value {0}.", soundTarget);
        return SoundID::ForwardRecord;
    }
}

TavoCommandMessage::TagID TavoCommandMessage::ToTagID(SoundTarget soundTarget)
{
    // The two enumerations are numbered in different orders (BlazeActionTunnel is 174 and 84,
    // CascadeBridge 175 and 80), so a tag cannot be computed from a target by a fixed offset.
    switch (soundTarget) {
    case SoundTarget::DepotEntry: return TagID::DepotEntry;
    case SoundTarget::DepotWash: return TagID::DepotWash;
    case SoundTarget::DepotWorkShop: return TagID::DepotWorkShop;
    case SoundTarget::BlazeActionTunnel: return TagID::BlazeActionTunnel;
    case SoundTarget::CascadeBridge: return TagID::CascadeBridge;
    case SoundTarget::CascadeTunnel: return TagID::CascadeTunnel;
    case SoundTarget::CanyonActionTunnel: return TagID::CanyonActionTunnel;
    case SoundTarget::WobbleTunnel: return TagID::WobbleTunnel;
    case SoundTarget::TurnpikeOpen: return TagID::TurnpikeOpen;
    case SoundTarget::TurnpikeClosed: return TagID::TurnpikeClosed;
    case SoundTarget::MoonlitEntry: return TagID::MoonlitEntry;
    case SoundTarget::MoonlitPlatform: return TagID::MoonlitPlatform;
    case SoundTarget::MoonlitStation: return TagID::MoonlitStation;
    case SoundTarget::DuskTunnel: return TagID::DuskTunnel;
    default:
        throw common::ArgumentError(
            fmt::format("No specific tag ID defined for {0} '{1}'.", "SoundTarget", soundTarget));
    }
}

}  // namespace toytrain::protocol
