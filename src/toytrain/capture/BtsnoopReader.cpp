/*
 * Parses a btsnoop file in two stages with different answers to bad input. The file header is
 * checked first, and anything unsupported throws. The records are then read one after another, and
 * one that is cut short ends the loop with a reason in `stop`, keeping those already read.
 */
#include "toytrain/capture/BtsnoopReader.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "common/Errors.h"
#include "toytrain/capture/BtsnoopWriter.h"

namespace toytrain::capture {

namespace {
// Most significant byte first: 00 00 03 EA gives 1002. The caller makes sure that `width` bytes,
// at most 8, are there.
std::uint64_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

// The explicit length keeps the closing zero byte in the comparison; built from the bare literal,
// the view would end before it.
constexpr std::string_view Magic{"btsnoop\0", 8};
}  // namespace

BtsnoopReader::Contents BtsnoopReader::Read(std::span<const std::uint8_t> file)
{
    // The size test has to come first, as `std::equal` reads eight bytes of `file` without
    // checking its end.
    if (file.size() < BtsnoopWriter::FileHeaderSize ||
        !std::equal(Magic.begin(), Magic.end(), file.begin())) {
        throw common::ArgumentError("not a btsnoop file (no \"btsnoop\" header)");
    }
    if (const auto version = BigEndian(file, 8, 4); version != 1) {
        throw common::ArgumentError(fmt::format("btsnoop version {0} is not supported (only 1)", version));
    }
    Contents contents;
    const auto datalink = BigEndian(file, 12, 4);
    if (datalink != static_cast<std::uint32_t>(BtsnoopDatalink::Hci) &&
        datalink != static_cast<std::uint32_t>(BtsnoopDatalink::HciUartH4)) {
        throw common::ArgumentError(fmt::format(
            "btsnoop datalink {0} is not supported (only 1001, HCI, and 1002, HCI UART H4)", datalink));
    }
    contents.datalink = static_cast<BtsnoopDatalink>(datalink);

    std::size_t at = BtsnoopWriter::FileHeaderSize;
    while (at < file.size()) {
        const auto number = contents.records.size() + 1;
        const auto left = file.size() - at;
        if (left < BtsnoopWriter::RecordHeaderSize) {
            contents.stop = fmt::format("record {0} is cut short: its header needs {1} bytes, {2} are left",
                                        number, BtsnoopWriter::RecordHeaderSize, left);
            break;
        }
        BtsnoopRecord record;
        record.originalLength = static_cast<std::uint32_t>(BigEndian(file, at, 4));
        // The count of bytes stored in the file, which alone moves the position on;
        // `originalLength` may be larger when the capture truncated the packet.
        const auto included = BigEndian(file, at + 4, 4);
        record.flags = static_cast<std::uint32_t>(BigEndian(file, at + 8, 4));
        record.cumulativeDrops = static_cast<std::uint32_t>(BigEndian(file, at + 12, 4));
        record.timestamp = BigEndian(file, at + 16, 8);
        at += BtsnoopWriter::RecordHeaderSize;
        // Compared with what is left, so a huge count cannot overflow a sum: 100 bytes claimed
        // with 60 left stops here, and the partial record is not added.
        if (included > file.size() - at) {
            contents.stop = fmt::format("record {0} is cut short: it holds {1} bytes, {2} are left", number,
                                        included, file.size() - at);
            break;
        }
        record.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                           file.begin() + static_cast<std::ptrdiff_t>(at + included));
        at += included;
        contents.records.push_back(std::move(record));
    }
    return contents;
}

}  // namespace toytrain::capture
