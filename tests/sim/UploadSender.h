#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/Bytes.h"
#include "TestCentral.h"

namespace toytrain::sim::testing {

/// The 95-byte encoded silence the app uploads after its recordings.
inline common::Bytes Silence()
{
    return Hex(
        "40 00 E0 2E 50 00 00 00 40 01 00 00 91 C0 06 30"
        "C5 D0 CF 87 32 1E 37 50 B1 60 73 13 57 30 ED 02"
        "6E 2F 30 05 76 53 D9 0B 99 9B C9 8D B2 9E FB 11"
        "8C AB 00 7C 30 87 B4 40 63 04 B5 DA 39 1D 02 4F"
        "EF 06 2C D8 85 6C 12 D5 60 37 2C B8 DA 46 56 86"
        "E6 A8 33 E6 8D 05 00 6D FE B6 00 00 CE 01 00");
}

/// The upload packets of a stream: the header (AA 06 06, length big-endian, slot), then the
/// stream in 16-byte packets, with its header's length field (little-endian, bytes 4 to 7) set,
/// FF FF over its last two bytes and zeros after them.
inline std::vector<common::Bytes> UploadPackets(common::Bytes stream, std::uint8_t slot)
{
    const auto n = static_cast<std::uint32_t>(stream.size());
    if (n >= 8)
        for (int i = 0; i < 4; ++i) stream[4 + i] = static_cast<std::uint8_t>((n - 12) >> (8 * i));
    if (n >= 2) stream[n - 1] = stream[n - 2] = 0xFF;
    std::vector<common::Bytes> packets{{0xAA, 0x06, 0x06, static_cast<std::uint8_t>(n >> 24),
                                        static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
                                        static_cast<std::uint8_t>(n), slot}};
    for (std::size_t offset = 0; offset < n; offset += 16) {
        common::Bytes packet(16, 0);
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(offset), std::min<std::size_t>(16, n - offset),
                    packet.begin());
        packets.push_back(packet);
    }
    return packets;
}

/// A stream of `n` bytes with a 12-byte header and some payload.
inline common::Bytes Stream(std::size_t n, std::uint8_t seed = 1)
{
    common::Bytes stream(n);
    for (std::size_t i = 0; i < n; ++i) stream[i] = static_cast<std::uint8_t>(seed + 7 * i);
    return stream;
}

/// Writes upload packets the way the app paces them: the header with response, then, after its
/// confirmation, data packets without response `gapSeconds` apart, the last one with response
/// followed by half a second; then waits for that last confirmation.
inline void SendUpload(engine::testing::Harness& harness, TestCentral& central,
                       const std::vector<common::Bytes>& packets, double gapSeconds = 0.03)
{
    const auto confirmed = central.written.size();
    central.Write(packets.front(), true);
    harness.RunUntil([&] { return central.written.size() > confirmed; }, 1);
    for (std::size_t i = 1; i < packets.size(); ++i) {
        const bool last = i + 1 == packets.size();
        central.Write(packets[i], last);
        harness.RunFor(last ? 0.5 : std::max(gapSeconds, harness.FrameSeconds()));
    }
    harness.RunUntil([&] { return central.written.size() > confirmed + 1; }, 1);
}

}  // namespace toytrain::sim::testing
