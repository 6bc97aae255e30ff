/*
 * Formats bytes, seconds and protocol messages as plain text lines for the commands. PrintEntries
 * picks the line's form by entry type and, like PrintPackets, leaves the bytes to FormatBytes.
 */
#include "tools/toytrain/Output.h"

#include <array>
#include <charconv>

namespace toytrain::tool {

using protocol::TavoCommandMessageType;

std::string FormatBytes(std::span<const std::uint8_t> bytes) { return common::ToSpacedHex(bytes); }

std::string FormatSeconds(float seconds)
{
    // Fixed notation has no exponent, so large values need room: the largest float takes 39
    // digits, which fits in 64.
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
    return std::string(text.data(), result.ptr);
}

void PrintEntries(std::ostream& out, std::span<const protocol::TavoCommandMessage> entries)
{
    for (const auto& entry : entries) {
        switch (entry.Type()) {
        case TavoCommandMessageType::SendMessage:
            out << (entry.SendWithResponseFromBluetoothLayer() ? "write " : "write-without-response ")
                << FormatBytes(entry.RawBytes()) << '\n';
            break;
        case TavoCommandMessageType::TimeDelay: out << "delay " << FormatSeconds(entry.Delay()) << '\n'; break;
        case TavoCommandMessageType::WaitForResponse: out << "wait " << ToString(entry.MessageId()) << '\n'; break;
        }
    }
}

void PrintPackets(std::ostream& out, std::span<const protocol::TavoAudioChunkMessage> packets)
{
    for (const auto& packet : packets) out << FormatBytes(packet.RawBytes()) << '\n';
}

}  // namespace toytrain::tool
