#pragma once

#include <cstdint>
#include <span>

namespace toytrain::nuocodec {

/// The 12-byte header in front of every .nuo stream; all fields little-endian.
///
/// | bytes | field |
/// |---|---|
/// | 0-1 | format tag |
/// | 2-3 | sample rate |
/// | 4-7 | payload length: bytes after the header |
/// | 8-11 | samples in the stream |
struct NuoHeader {
    static constexpr std::size_t Size = 12;

    std::uint16_t formatTag = 0;
    std::uint16_t sampleRate = 0;
    std::uint32_t payloadLength = 0;
    std::uint32_t sampleCount = 0;

    /// Reads the fields; throws NuoFormatError when fewer than 12 bytes are given.
    static NuoHeader Read(std::span<const std::uint8_t> stream);
    /// Writes the fields into the first 12 bytes of `out`.
    void Write(std::span<std::uint8_t, Size> out) const;
};

}  // namespace toytrain::nuocodec
