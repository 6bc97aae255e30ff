/*
 * Checks one received byte array against the frame layout and rebuilds the message it carries. The
 * size, start byte and checksum position are tested before the bytes they guard are used, and the
 * rebuilt message computes its own checksum for comparison with the received one.
 */
#include "toytrain/protocol/TavoMessageParser.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::protocol {

TavoCommandMessage TavoMessageParser::GetMessageFromRawBytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < MinimumFrameLength) {
        throw common::ArgumentError("Not enough bytes to parse message");
    }
    if (bytes[0] != TavoCommandMessage::Start) {
        throw common::ArgumentError("Start byte not correct");
    }
    const std::size_t length = bytes[1];
    const auto identifier = static_cast<TavoMessageIdentifier>(bytes[2]);

    // The payload stops early when the array does; the checksum position then lies outside it.
    const std::size_t wanted = length > 1 ? length - 1 : 0;
    const auto payloadBytes = bytes.subspan(3, std::min(wanted, bytes.size() - 3));

    // The length byte counts identifier and payload. With a length of 2 the identifier is at index
    // 2, the payload byte at 3 and the checksum at 4, which is the five-byte minimum.
    const std::size_t checksumIndex = length + 2;
    if (checksumIndex >= bytes.size()) {
        throw common::IndexError(fmt::format(
            "Checksum index {0} lies outside the {1} received bytes.", checksumIndex, bytes.size()));
    }
    const std::uint8_t received = bytes[checksumIndex];

    TavoCommandMessage message(identifier, common::Bytes(payloadBytes.begin(), payloadBytes.end()));
    const std::uint8_t computed = message.Checksum();
    if (computed != received) {
        throw common::ArgumentError(fmt::format("Checksum not valid:{0} != {1}", computed, received));
    }
    return message;
}

}  // namespace toytrain::protocol
