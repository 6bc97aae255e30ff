/*
 * Converts the stream header between twelve bytes and four numbers, by shifts, so the result does
 * not depend on the machine's own byte order. Both directions share one pair of helpers that take
 * the field width from the span they get. The values are not judged here: an unexpected tag or
 * length passes through as it is.
 */
#include "nuocodec/NuoHeader.h"

#include <fmt/format.h>

#include "nuocodec/NuoFormatError.h"

namespace toytrain::nuocodec {

namespace {
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    // Starts at the last byte, the highest: E0 2E becomes 0x2E, then 0x2EE0 = 12000.
    for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

void WriteLittleEndian(std::span<std::uint8_t> out, std::uint32_t value)
{
    for (auto& byte : out) {
        byte = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}
}  // namespace

NuoHeader NuoHeader::Read(std::span<const std::uint8_t> stream)
{
    if (stream.size() < Size) {
        throw NuoFormatError(fmt::format("A .nuo stream needs its 12-byte header, but only {0} bytes were given.",
                                         stream.size()));
    }
    NuoHeader header;
    header.formatTag = static_cast<std::uint16_t>(ReadLittleEndian(stream.subspan(0, 2)));
    header.sampleRate = static_cast<std::uint16_t>(ReadLittleEndian(stream.subspan(2, 2)));
    header.payloadLength = ReadLittleEndian(stream.subspan(4, 4));
    header.sampleCount = ReadLittleEndian(stream.subspan(8, 4));
    return header;
}

void NuoHeader::Write(std::span<std::uint8_t, Size> out) const
{
    WriteLittleEndian(out.subspan(0, 2), formatTag);
    WriteLittleEndian(out.subspan(2, 2), sampleRate);
    WriteLittleEndian(out.subspan(4, 4), payloadLength);
    WriteLittleEndian(out.subspan(8, 4), sampleCount);
}

}  // namespace toytrain::nuocodec
