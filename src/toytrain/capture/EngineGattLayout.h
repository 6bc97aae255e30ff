#pragma once

#include <cstdint>
#include <vector>

#include "common/Bytes.h"

namespace toytrain::capture {

/// The ATT handles a link log gives the engine's service, the same in every log, and the
/// discovery exchange written at the start of each connection so that a decoder (Wireshark's
/// included) maps the handles to the engine's UUIDs: a primary-service search (Read By Group
/// Type) and a characteristic search (Read By Type) with their responses.
class EngineGattLayout {
public:
    static constexpr std::uint16_t ConnectionHandle = 0x0040;
    static constexpr std::uint16_t ServiceHandle = 0x0010;
    static constexpr std::uint16_t WriteDeclarationHandle = 0x0011;
    static constexpr std::uint16_t WriteValueHandle = 0x0012;
    static constexpr std::uint16_t NotifyDeclarationHandle = 0x0013;
    static constexpr std::uint16_t NotifyValueHandle = 0x0014;
    static constexpr std::uint16_t NotifyConfigurationHandle = 0x0015;
    static constexpr std::uint16_t ServiceEndHandle = 0x0015;
    /// Characteristics outside the engine's service get handles from here on, in order of first use.
    static constexpr std::uint16_t FirstOtherHandle = 0x0100;

    /// One ATT PDU of the discovery and whether the engine sends it.
    struct Pdu {
        common::Bytes bytes;
        bool received = false;
    };

    static std::vector<Pdu> Discovery();
};

}  // namespace toytrain::capture
