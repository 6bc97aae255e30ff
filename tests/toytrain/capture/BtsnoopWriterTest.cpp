/*
 * Pins the exact bytes that BtsnoopWriter puts on a stream and that HciPackets builds for ATT
 * traffic. The expected values are spelled out as spaced hex, so no test relies on the reader or
 * the decoder. Constructing a writer already emits the 16-byte file header, which the record tests
 * cut off before comparing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "toytrain/capture/BtsnoopWriter.h"
#include "toytrain/capture/HciPackets.h"

using namespace toytrain;
using capture::BtsnoopRecord;
using capture::BtsnoopWriter;
using capture::HciPackets;

namespace {
std::string Hex(const std::string& bytes)
{
    return common::ToSpacedHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(BtsnoopWriter, StartsWithTheVersionOneH4FileHeader)
{
    std::ostringstream out;
    const BtsnoopWriter writer(out);
    // After the zero-terminated name come two big-endian words: version 1 and datalink 0x03EA,
    // which is 1002.
    EXPECT_EQ(Hex(out.str()), "62 74 73 6E 6F 6F 70 00 00 00 00 01 00 00 03 EA");
}

struct RecordCase {
    common::Bytes packet;
    std::uint32_t flags;
    std::int64_t unixMicroseconds;
    const char* record;
};

TEST(BtsnoopWriter, WritesEachRecordWithLengthsFlagsDropsAndTimestampSinceYearZero)
{
    // The timestamp is the Unix epoch's offset plus the given microseconds: low word 0x4A676000
    // plus 1'000'001 (0xF4241) gives 4A 76 A2 41.
    const std::vector<RecordCase> cases = {
        {{0x02, 0x40, 0x20}, 0, 0, "00 00 00 03 00 00 00 03 00 00 00 00 00 00 00 00 00 E0 3A B4 4A 67 60 00 02 40 20"},
        {{0x04, 0xFF}, BtsnoopRecord::Received | BtsnoopRecord::CommandOrEvent, 1'000'001,
         "00 00 00 02 00 00 00 02 00 00 00 03 00 00 00 00 00 E0 3A B4 4A 76 A2 41 04 FF"},
        {{}, BtsnoopRecord::Received, 0x0102030405LL,
         "00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 E0 3A B5 4C 6A 64 05"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        BtsnoopWriter writer(out);
        writer.Write(c.packet, c.flags, c.unixMicroseconds);
        EXPECT_EQ(Hex(out.str().substr(BtsnoopWriter::FileHeaderSize)), c.record);
    }
}

TEST(BtsnoopWriter, AFailingStreamIsReported)
{
    std::ostringstream out;
    BtsnoopWriter writer(out);
    out.setstate(std::ios::badbit);
    EXPECT_THROW(writer.Write(common::Bytes{0x02}, 0, 0), std::runtime_error);
}

TEST(HciPackets, AttGoesInOneAclFragmentOnTheAttChannel)
{
    const common::Bytes value{0xAA, 0x03};
    const auto pdu = HciPackets::HandleValuePdu(HciPackets::WriteCommand, 0x0012, value);
    EXPECT_EQ(common::ToSpacedHex(pdu), "52 12 00 AA 03");
    // The ACL length 9 counts the four-byte L2CAP header and the five-byte PDU, while the L2CAP
    // length 5 counts the PDU alone.
    EXPECT_EQ(common::ToSpacedHex(HciPackets::AttOverAcl(0x0040, pdu)), "02 40 20 09 00 05 00 04 00 52 12 00 AA 03");
}

TEST(HciPackets, UuidsGoLittleEndianAndComeBackAsText)
{
    const auto bytes = HciPackets::UuidBytes("B11B0002-BF9B-4A20-BA07-9218FEC577D7");
    EXPECT_EQ(common::ToSpacedHex(bytes), "D7 77 C5 FE 18 92 07 BA 20 4A 9B BF 02 00 1B B1");
    EXPECT_EQ(HciPackets::UuidText(bytes), "B11B0002-BF9B-4A20-BA07-9218FEC577D7");
    EXPECT_EQ(HciPackets::UuidText(common::Bytes{0x03, 0x28}), "2803");
    // Text that is too short or holds a non-hex digit gives an empty result, not an exception.
    EXPECT_TRUE(HciPackets::UuidBytes("B11B0002").empty());
    EXPECT_TRUE(HciPackets::UuidBytes("X11B0002-BF9B-4A20-BA07-9218FEC577D7").empty());
}
}  // namespace
