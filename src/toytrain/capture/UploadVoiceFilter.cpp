/*
 * Keeps a countdown of the sound data packets still due, set by an upload header and lowered by
 * each later 16-byte write. The countdown links one call to the next, so writes must be passed in
 * the order they are made.
 */
#include "toytrain/capture/UploadVoiceFilter.h"

#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "toytrain/protocol/TavoMessageParser.h"
#include "toytrain/protocol/WireByte.h"

namespace toytrain::capture {

namespace {
bool IsWholeFrame(std::span<const std::uint8_t> value)
{
    try {
        protocol::TavoMessageParser::GetMessageFromRawBytes(value);
        // Parsing alone is not enough, the size must match too: a 16-byte write needs 13 in its
        // second byte.
        return value.size() == value[1] + 3u;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::size_t UploadVoiceFilter::AnnouncedDataPackets(std::span<const std::uint8_t> value)
{
    if (value.size() != HeaderSize || value[0] != protocol::TavoCommandMessage::Start || value[1] != 0x06 ||
        value[2] != protocol::WireByte(protocol::TavoMessageIdentifier::RecordSoundById)) {
        return 0;
    }
    const std::uint32_t length = (std::uint32_t{value[3]} << 24) | (std::uint32_t{value[4]} << 16) |
                                 (std::uint32_t{value[5]} << 8) | std::uint32_t{value[6]};
    // Rounds up, so a short last piece counts as a packet: 33 bytes give (33 + 15) / 16 = 3.
    return (std::size_t{length} + DataPacketSize - 1) / DataPacketSize;
}

common::Bytes UploadVoiceFilter::Logged(std::span<const std::uint8_t> value)
{
    if (const auto announced = AnnouncedDataPackets(value); announced > 0) {
        // Replaces whatever an unfinished upload left due.
        _dataPacketsDue = announced;
        return {value.begin(), value.end()};
    }
    if (value.size() != DataPacketSize) return {value.begin(), value.end()};
    const bool due = _dataPacketsDue > 0;
    if (due) --_dataPacketsDue;
    if (_keepVoice || (!due && IsWholeFrame(value))) return {value.begin(), value.end()};
    return common::Bytes(DataPacketSize, 0);
}

}  // namespace toytrain::capture
