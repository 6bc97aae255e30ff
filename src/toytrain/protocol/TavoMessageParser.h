#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// Turns one received frame back into a message.
class TavoMessageParser {
public:
    /// The shortest array the parser accepts: start, length, identifier, one payload byte, checksum.
    static constexpr std::size_t MinimumFrameLength = 5;

    /// The bytes that follow the length byte in a frame with that length byte (identifier,
    /// payload and checksum), in the one-byte arithmetic of the link: 0 for a length of 255.
    static constexpr std::size_t BytesAfterLength(std::uint8_t length)
    {
        return static_cast<std::uint8_t>(length + 1);
    }

    /// A new `SendMessage` entry with the frame's identifier and payload. Raises an argument
    /// error for a short array, a wrong start byte or a wrong checksum, and an index error when
    /// the checksum position lies outside the array. Bytes after the checksum are ignored.
    static TavoCommandMessage GetMessageFromRawBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace toytrain::protocol
