#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/Bytes.h"

namespace toytrain::capture {

/// Builds the HCI UART (H4) packets and ATT PDUs a link log holds.
class HciPackets {
public:
    static constexpr std::uint8_t CommandPacket = 0x01;
    static constexpr std::uint8_t AclPacket = 0x02;
    static constexpr std::uint8_t EventPacket = 0x04;
    static constexpr std::uint16_t AttChannel = 0x0004;
    static constexpr std::uint8_t DisconnectionCompleteEvent = 0x05;
    static constexpr std::uint8_t VendorSpecificEvent = 0xFF;

    /// ATT opcodes.
    static constexpr std::uint8_t ErrorResponse = 0x01;
    static constexpr std::uint8_t ExchangeMtuRequest = 0x02;
    static constexpr std::uint8_t ExchangeMtuResponse = 0x03;
    static constexpr std::uint8_t FindInformationResponse = 0x05;
    static constexpr std::uint8_t ReadByTypeRequest = 0x08;
    static constexpr std::uint8_t ReadByTypeResponse = 0x09;
    static constexpr std::uint8_t ReadByGroupTypeRequest = 0x10;
    static constexpr std::uint8_t ReadByGroupTypeResponse = 0x11;
    static constexpr std::uint8_t WriteRequest = 0x12;
    static constexpr std::uint8_t WriteResponse = 0x13;
    static constexpr std::uint8_t HandleValueNotification = 0x1B;
    static constexpr std::uint8_t HandleValueIndication = 0x1D;
    static constexpr std::uint8_t WriteCommand = 0x52;

    static constexpr std::uint16_t PrimaryServiceType = 0x2800;
    static constexpr std::uint16_t CharacteristicType = 0x2803;

    /// One ACL packet, first and only fragment, carrying the PDU on the ATT channel.
    static common::Bytes AttOverAcl(std::uint16_t connectionHandle, std::span<const std::uint8_t> pdu);
    /// An ATT PDU of an opcode, a handle and a value (writes, notifications).
    static common::Bytes HandleValuePdu(std::uint8_t opcode, std::uint16_t handle, std::span<const std::uint8_t> value);
    /// The vendor-specific event carrying a text (at most 255 bytes of it).
    static common::Bytes VendorText(std::string_view text);
    static common::Bytes DisconnectionComplete(std::uint16_t connectionHandle, std::uint8_t reason);

    /// The 16 little-endian bytes of a 128-bit UUID text (with or without hyphens); empty when
    /// the text is not one.
    static common::Bytes UuidBytes(std::string_view uuid);
    /// The upper-case hyphenated text of 16 (or 2, on the Bluetooth base UUID) little-endian bytes.
    static std::string UuidText(std::span<const std::uint8_t> bytes);

    static void PutLittleEndian16(common::Bytes& bytes, std::uint16_t value);
};

}  // namespace toytrain::capture
