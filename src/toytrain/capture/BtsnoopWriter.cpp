/*
 * Turns packets into a btsnoop byte stream: a file header once, then for each packet a record
 * header followed by its bytes. Both paths fill a zeroed array with big-endian numbers, write it,
 * flush and test the stream. The stream is held by reference and must outlive the writer.
 */
#include "toytrain/capture/BtsnoopWriter.h"

#include <array>
#include <stdexcept>

namespace toytrain::capture {

namespace {
template <std::size_t N>
void PutBigEndian(std::array<char, N>& bytes, std::size_t at, std::uint64_t value, std::size_t width)
{
    // Most significant byte first: value 1 at width 4 is shifted by 24, 16, 8 and 0 and gives 00
    // 00 00 01.
    for (std::size_t i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
    }
}
}  // namespace

BtsnoopWriter::BtsnoopWriter(std::ostream& out) : _out(out)
{
    std::array<char, FileHeaderSize> header{'b', 't', 's', 'n', 'o', 'o', 'p', '\0'};
    PutBigEndian(header, 8, 1, 4);
    PutBigEndian(header, 12, static_cast<std::uint32_t>(BtsnoopDatalink::HciUartH4), 4);
    _out.write(header.data(), header.size());
    _out.flush();
    Check();
}

void BtsnoopWriter::Write(std::span<const std::uint8_t> packet, std::uint32_t flags, std::int64_t unixMicroseconds)
{
    std::array<char, RecordHeaderSize> header{};
    PutBigEndian(header, 0, packet.size(), 4);
    PutBigEndian(header, 4, packet.size(), 4);
    PutBigEndian(header, 8, flags, 4);
    PutBigEndian(header, 12, 0, 4);
    // The unsigned sum wraps, so a negative time (before 1970) still lands below the epoch offset.
    PutBigEndian(header, 16, BtsnoopUnixEpoch + static_cast<std::uint64_t>(unixMicroseconds), 8);
    _out.write(header.data(), header.size());
    _out.write(reinterpret_cast<const char*>(packet.data()), static_cast<std::streamsize>(packet.size()));
    _out.flush();
    Check();
}

void BtsnoopWriter::Check() const
{
    if (!_out) throw std::runtime_error("the link log could not be written");
}

}  // namespace toytrain::capture
