#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toytrain/capture/BtsnoopRecord.h"

namespace toytrain::capture {

/// Reads a btsnoop file held in memory (Android's HCI snoop log, Wireshark's export).
class BtsnoopReader {
public:
    struct Contents {
        BtsnoopDatalink datalink = BtsnoopDatalink::HciUartH4;
        std::vector<BtsnoopRecord> records;
        /// Why reading stopped before the end of the file (a record cut short), if it did.
        std::optional<std::string> stop;
    };

    /// Throws `common::ArgumentError` when the file header is not a btsnoop header of version 1
    /// with datalink 1001 or 1002. A record cut short ends the records, with `stop` saying so.
    static Contents Read(std::span<const std::uint8_t> file);
};

}  // namespace toytrain::capture
