/*
 * Assembles packets byte by byte and converts UUIDs between text and their wire order. An ATT PDU
 * is built first, for example by HandleValuePdu, and AttOverAcl then wraps it for the log. Events
 * are complete packets already and need no wrapping. Nothing here keeps state.
 */
#include "toytrain/capture/HciPackets.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

namespace toytrain::capture {

namespace {
/// ACL packet-boundary flag of a first, automatically flushable fragment.
constexpr std::uint16_t FirstFragment = 0x2000;
}  // namespace

void HciPackets::PutLittleEndian16(common::Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

common::Bytes HciPackets::AttOverAcl(std::uint16_t connectionHandle, std::span<const std::uint8_t> pdu)
{
    common::Bytes packet{AclPacket};
    // The handle has the low 12 bits and the flags the high 4: handle 0x0040 gives 0x2040, stored
    // as 40 20.
    PutLittleEndian16(packet, static_cast<std::uint16_t>((connectionHandle & 0x0FFF) | FirstFragment));
    // The ACL length includes the 4-byte L2CAP header, the L2CAP length does not: a 3-byte PDU
    // gives 7, then 3.
    PutLittleEndian16(packet, static_cast<std::uint16_t>(pdu.size() + 4));
    PutLittleEndian16(packet, static_cast<std::uint16_t>(pdu.size()));
    PutLittleEndian16(packet, AttChannel);
    packet.insert(packet.end(), pdu.begin(), pdu.end());
    return packet;
}

common::Bytes HciPackets::HandleValuePdu(std::uint8_t opcode, std::uint16_t handle, std::span<const std::uint8_t> value)
{
    common::Bytes pdu{opcode};
    PutLittleEndian16(pdu, handle);
    pdu.insert(pdu.end(), value.begin(), value.end());
    return pdu;
}

common::Bytes HciPackets::VendorText(std::string_view text)
{
    // An event's length field is one byte, so longer text is cut at 255 bytes.
    const auto size = std::min<std::size_t>(text.size(), 255);
    common::Bytes packet{EventPacket, VendorSpecificEvent, static_cast<std::uint8_t>(size)};
    for (std::size_t i = 0; i < size; ++i) packet.push_back(static_cast<std::uint8_t>(text[i]));
    return packet;
}

common::Bytes HciPackets::DisconnectionComplete(std::uint16_t connectionHandle, std::uint8_t reason)
{
    // Four parameter bytes follow: status 0 (success), two for the handle and one for the reason.
    common::Bytes packet{EventPacket, DisconnectionCompleteEvent, 4, 0x00};
    PutLittleEndian16(packet, connectionHandle);
    packet.push_back(reason);
    return packet;
}

common::Bytes HciPackets::UuidBytes(std::string_view uuid)
{
    std::string digits;
    for (const char c : uuid) {
        if (c == '-') continue;
        // The check on each digit also keeps std::stoul below from throwing.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        digits.push_back(c);
    }
    if (digits.size() != 32) return {};
    common::Bytes bytes(16);
    for (std::size_t i = 0; i < 16; ++i) {
        // Text starts with the most significant byte, so digit pair 0 goes to bytes[15] and pair
        // 15 to bytes[0].
        bytes[15 - i] = static_cast<std::uint8_t>(std::stoul(digits.substr(2 * i, 2), nullptr, 16));
    }
    return bytes;
}

std::string HciPackets::UuidText(std::span<const std::uint8_t> bytes)
{
    // The short form has the same byte order: 03 28 gives "2803". Lengths other than 2 and 16 give
    // an empty text.
    if (bytes.size() == 2) return fmt::format("{0:04X}", bytes[0] | (bytes[1] << 8));
    if (bytes.size() != 16) return {};
    std::string text;
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{0:02X}", bytes[15 - i]);
    }
    return text;
}

}  // namespace toytrain::capture
