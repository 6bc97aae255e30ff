#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "toytrain/capture/BtsnoopRecord.h"

namespace toytrain::capture {

/// Writes a btsnoop file, version 1, datalink HCI UART (H4): the 16-byte file header at
/// construction, then one record per `Write`, flushed at once so that a log cut short by a crash
/// keeps every packet before it.
class BtsnoopWriter {
public:
    static constexpr std::size_t FileHeaderSize = 16;
    static constexpr std::size_t RecordHeaderSize = 24;

    explicit BtsnoopWriter(std::ostream& out);

    /// One packet (its H4 type byte first) with the record's flags and a timestamp in
    /// microseconds since 1970-01-01. Throws `std::runtime_error` when the stream fails.
    void Write(std::span<const std::uint8_t> packet, std::uint32_t flags, std::int64_t unixMicroseconds);

private:
    void Check() const;

    std::ostream& _out;
};

}  // namespace toytrain::capture
