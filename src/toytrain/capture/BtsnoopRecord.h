#pragma once

#include <cstdint>

#include "common/Bytes.h"

namespace toytrain::capture {

/// One packet of a btsnoop file. `flags` bit 0: 0 sent by the host, 1 received from the
/// controller; bit 1: 1 a command or event, 0 data.
struct BtsnoopRecord {
    static constexpr std::uint32_t Received = 1;
    static constexpr std::uint32_t CommandOrEvent = 2;

    std::uint32_t originalLength = 0;
    std::uint32_t flags = 0;
    std::uint32_t cumulativeDrops = 0;
    /// Microseconds since midnight of 1 January of the year 0.
    std::uint64_t timestamp = 0;
    common::Bytes data;

    bool IsReceived() const { return (flags & Received) != 0; }
    bool IsCommandOrEvent() const { return (flags & CommandOrEvent) != 0; }
};

/// The btsnoop datalinks this code knows.
enum class BtsnoopDatalink : std::uint32_t {
    /// HCI packets without a packet-type byte; the record's flags say which kind.
    Hci = 1001,
    /// HCI UART (H4): every packet starts with its type byte.
    HciUartH4 = 1002,
};

/// The btsnoop timestamp of 1970-01-01T00:00:00Z.
constexpr std::uint64_t BtsnoopUnixEpoch = 0x00E03AB44A676000ULL;

}  // namespace toytrain::capture
