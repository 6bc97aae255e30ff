/*
 * Feeds sequences of writes to a filter and compares what it returns for the log with what is
 * expected. Unless voices are kept, recorded sound must come back as zeros of the same length,
 * while headers and commands stay readable. The filter remembers between calls how many data
 * packets a header announced, so the order of the writes matters and a table row gets a filter of
 * its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/Bytes.h"
#include "toytrain/capture/UploadVoiceFilter.h"

using namespace toytrain;
using capture::UploadVoiceFilter;

namespace {
/// A header announcing 20 stream bytes (two data packets) for slot 144.
const common::Bytes Header{0xAA, 0x06, 0x06, 0x00, 0x00, 0x00, 0x14, 0x90};
const common::Bytes Voice(16, 0x5A);
const common::Bytes Zeros(16, 0x00);
/// A 16-byte frame: start, length 13, identifier, 12 payload bytes, checksum.
common::Bytes SixteenByteFrame()
{
    common::Bytes frame{0xAA, 13, 0x50};
    for (int i = 0; i < 12; ++i) frame.push_back(static_cast<std::uint8_t>(i));
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum + frame[i]);
    // Two's complement of the sum of the bytes after the start byte, so that sum and checksum add
    // up to 0 modulo 256. Here 13 + 0x50 + 66 is 0x9F, which gives 0x61.
    frame.push_back(static_cast<std::uint8_t>(~sum + 1));
    return frame;
}

struct FilterCase {
    const char* what;
    bool keepVoice;
    std::vector<common::Bytes> writes;
    std::vector<common::Bytes> logged;
};

TEST(UploadVoiceFilter, ZeroesUploadDataPacketsUnlessVoicesAreKept)
{
    const common::Bytes command{0xAA, 0x02, 0x01, 0x04, 0xF9};
    const std::vector<FilterCase> cases = {
        {"an upload", false, {Header, Voice, Voice}, {Header, Zeros, Zeros}},
        {"an upload, voices kept", true, {Header, Voice, Voice}, {Header, Voice, Voice}},
        {"a command between packets", false, {Header, Voice, command, Voice}, {Header, Zeros, command, Zeros}},
        {"a 16-byte packet without a header", false, {Voice}, {Zeros}},
        {"a 16-byte frame outside an upload", false, {SixteenByteFrame()}, {SixteenByteFrame()}},
        {"a 16-byte frame while packets are due", false, {Header, SixteenByteFrame()}, {Header, Zeros}},
    };
    for (const auto& c : cases) {
        UploadVoiceFilter filter(c.keepVoice);
        std::vector<common::Bytes> logged;
        for (const auto& write : c.writes) logged.push_back(filter.Logged(write));
        EXPECT_EQ(logged, c.logged) << c.what;
    }
}

TEST(UploadVoiceFilter, CountsTheDataPacketsAHeaderAnnounces)
{
    EXPECT_EQ(UploadVoiceFilter::AnnouncedDataPackets(Header), 2u);
    // 0x5F is 95 stream bytes: five full packets of 16 and one of 15, so the count rounds up to 6.
    EXPECT_EQ(UploadVoiceFilter::AnnouncedDataPackets(common::Bytes{0xAA, 0x06, 0x06, 0x00, 0x00, 0x00, 0x5F, 0xD7}), 6u);
    EXPECT_EQ(UploadVoiceFilter::AnnouncedDataPackets(common::Bytes{0xAA, 0x06, 0x07, 0, 0, 0, 0x14, 0x90}), 0u);
    EXPECT_EQ(UploadVoiceFilter::AnnouncedDataPackets(Voice), 0u);
}
}  // namespace
