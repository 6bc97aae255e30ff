#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "toytrain/capture/BtsnoopReader.h"

namespace toytrain::capture {

/// What a link log says happened, in the file's order.
struct LinkEvent {
    enum class Kind {
        /// A whole ATT PDU (ACL fragments reassembled).
        Att,
        /// The text of a vendor-specific HCI event.
        Note,
        /// An HCI Disconnection Complete event; `pdu` holds its reason.
        Disconnected,
        /// A packet that could not be read; `text` says why.
        Unreadable,
    };

    Kind kind = Kind::Att;
    std::uint64_t timestamp = 0;
    bool received = false;
    std::uint16_t connection = 0;
    common::Bytes pdu;
    std::string text;
};

/// Turns btsnoop records into ATT PDUs: takes the HCI packet type from the H4 byte (datalink
/// 1002) or from the record's flags (1001), reassembles L2CAP frames from ACL fragments per
/// connection and direction, and keeps the frames of the ATT channel, disconnections and notes.
class AttPduExtractor {
public:
    static std::vector<LinkEvent> Extract(const BtsnoopReader::Contents& contents);
};

}  // namespace toytrain::capture
