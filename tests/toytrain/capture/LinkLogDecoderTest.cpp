/*
 * Builds btsnoop logs in memory and checks the text lines that LinkLogDecoder::Decode makes of
 * them. Most tests fill a Log with discovery, writes and notifications, take its bytes and look
 * for parts of the decoded lines. Others damage or rewrite those bytes first, to cover truncated
 * records, unsupported headers and HCI without the H4 byte. Discovery goes in first wherever the
 * decoder should learn the handles from it; one test leaves it out to reach the fallback that goes
 * by the shape of the values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "toytrain/capture/BtsnoopWriter.h"
#include "toytrain/capture/EngineGattLayout.h"
#include "toytrain/capture/HciPackets.h"
#include "toytrain/capture/LinkLogDecoder.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using capture::BtsnoopRecord;
using capture::BtsnoopWriter;
using capture::EngineGattLayout;
using capture::HciPackets;
using capture::LinkLogDecoder;
using protocol::TavoMessageBuilder;

namespace {
using H = HciPackets;
using L = EngineGattLayout;

/// A link log made with the writer, one packet at a time, a millisecond apart.
class Log {
public:
    Log() : _writer(_out) {}

    // The direction becomes the record's Received flag. CommandOrEvent stays clear because these
    // are ACL data packets; other kinds go through Packet with their own flags.
    Log& Att(const common::Bytes& pdu, bool received)
    {
        return Packet(H::AttOverAcl(L::ConnectionHandle, pdu), received ? BtsnoopRecord::Received : 0);
    }
    Log& Discovery()
    {
        for (const auto& pdu : L::Discovery()) Att(pdu.bytes, pdu.received);
        return *this;
    }
    // Uses a write request, which the decoder prints as "write". A test that wants
    // "write-without-response" passes a WriteCommand PDU to Att instead.
    Log& Write(std::uint16_t handle, const common::Bytes& value)
    {
        return Att(H::HandleValuePdu(H::WriteRequest, handle, value), false);
    }
    Log& Notify(std::uint16_t handle, const common::Bytes& value)
    {
        return Att(H::HandleValuePdu(H::HandleValueNotification, handle, value), true);
    }
    Log& Packet(const common::Bytes& packet, std::uint32_t flags)
    {
        // The clock steps before the write, so the first packet is stamped 1000 microseconds and
        // no two packets share a time.
        _writer.Write(packet, flags, _micros += 1000);
        return *this;
    }
    // Returns a copy of the whole file so far, header included, so a test can cut or edit it
    // without touching the log.
    common::Bytes Bytes() const
    {
        const std::string text = _out.str();
        return {text.begin(), text.end()};
    }

private:
    // Must stay declared before _writer, which is constructed on this stream and writes the file
    // header to it at once.
    std::ostringstream _out;
    BtsnoopWriter _writer;
    std::int64_t _micros = 0;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Looks for a part of a line, so a test can leave out the time column or trailing details.
bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

const common::Bytes StatusRequest = TavoMessageBuilder::CreateTrainStatusRequestMessage().RawBytes();
/// TrainStatusResponse with status 0x11 (SlowBackward).
const common::Bytes StatusResponse{0xAA, 0x02, 0xD1, 0x11, 0x1C};

TEST(LinkLogDecoder, FindsTheCharacteristicsFromTheDiscoveryAndNamesEachMessage)
{
    Log log;
    log.Discovery().Write(L::WriteValueHandle, StatusRequest).Att({H::WriteResponse}, true);
    log.Notify(L::NotifyValueHandle, StatusResponse);
    const auto lines = LinkLogDecoder::Decode(log.Bytes());
    const auto text = Joined(lines);
    EXPECT_TRUE(Has(lines, "engine write characteristic 0x0012, notify characteristic 0x0014 (from the GATT discovery)")) << text;
    // Times count from the first record. Discovery takes four packets, so this write is the fifth,
    // stamped 5000 microseconds, and shows as 5000 - 1000 = 0.004000 seconds.
    EXPECT_TRUE(Has(lines, "   0.004000  sent      write TrainStatusRequest 00")) << text;
    EXPECT_TRUE(Has(lines, "received  write confirmed")) << text;
    EXPECT_TRUE(Has(lines, "received  notification TrainStatusResponse 11 (status SlowBackward)")) << text;
    // Only the request and the response count as messages; the discovery and the write
    // confirmation do not.
    EXPECT_EQ(lines.back(), "2 messages, 0 refused");
}

// One frame with its direction and the text expected after the direction column. The direction
// also picks the characteristic that the frame is logged on.
struct FieldCase {
    common::Bytes value;
    bool received;
    const char* line;
};

TEST(LinkLogDecoder, NamesTheFieldsOfCommandsAndNotifications)
{
    using M = protocol::TavoCommandMessage;
    const std::vector<FieldCase> cases = {
        {TavoMessageBuilder::CreateSetLightColorMessage(M::LightState::Blue).RawBytes(), false,
         "write SetLightColor 6A (light Blue)"},
        {TavoMessageBuilder::CreatePlaySoundMessage(M::SoundID::TrainRecord).RawBytes(), false,
         "write PlaySoundByID 87 (sound TrainRecord)"},
        {TavoMessageBuilder::CreateTagConfigureRequest(M::TagID::DepotEntry, M::EngineStatus::SlowForward).RawBytes(),
         false, "write TagConfigureRequest 4D 01 (tag DepotEntry, status SlowForward)"},
        // No payload (a byte after the checksum is ignored).
        {{0xAA, 0x01, 0x02, 0xFD, 0x00}, false,
         "write SetLightColor (unreadable fields: no payload byte 0)"},
        {{0xAA, 0x02, 0x80, 0x01, 0x7D}, true, "notification PressKeyNotify 01 (key StopKey)"},
    };
    for (const auto& c : cases) {
        // A fresh log for each case keeps a line of an earlier case from satisfying the search.
        Log log;
        log.Discovery();
        if (c.received) {
            log.Notify(L::NotifyValueHandle, c.value);
        } else {
            log.Write(L::WriteValueHandle, c.value);
        }
        const auto lines = LinkLogDecoder::Decode(log.Bytes());
        EXPECT_TRUE(Has(lines, std::string(c.received ? "received  " : "sent      ") + c.line)) << Joined(lines);
    }
}

TEST(LinkLogDecoder, WithoutDiscoveryTakesTheHandlesWhoseValuesAreFrames)
{
    Log log;
    // The first value in each direction that is a whole frame decides the handle: 0x0030 for
    // writes and 0x0033 for notifications.
    log.Att(H::HandleValuePdu(H::WriteCommand, 0x0030, StatusRequest), false);
    // This value and the one on 0x0040 do not start with 0xAA as the frames do. Their handles must
    // not be chosen, and they must not add to the message count below.
    log.Write(0x0050, {0x01, 0x00});
    log.Notify(0x0033, StatusResponse);
    log.Notify(0x0040, {0x01, 0x02, 0x03});
    const auto lines = LinkLogDecoder::Decode(log.Bytes());
    const auto text = Joined(lines);
    EXPECT_TRUE(Has(lines, "write characteristic 0x0030, notify characteristic 0x0033 (from values shaped like frames)")) << text;
    EXPECT_TRUE(Has(lines, "write-without-response TrainStatusRequest")) << text;
    EXPECT_TRUE(Has(lines, "notification TrainStatusResponse 11")) << text;
    EXPECT_EQ(lines.back(), "2 messages, 0 refused") << text;
}

TEST(LinkLogDecoder, ShowsFramesTheParserRefusesAndCutsNotificationsAsTheBrokerDoes)
{
    Log log;
    log.Discovery();
    // A frame split over two notifications, then one with a wrong checksum.
    log.Notify(L::NotifyValueHandle, {0xAA, 0x02});
    // Completes the frame begun above. Only the joined bytes AA 02 D1 11 1C form a message, so the
    // two notifications count as one.
    log.Notify(L::NotifyValueHandle, {0xD1, 0x11, 0x1C});
    // The checksum brings the sum of the bytes after 0xAA to zero modulo 256: 0x02 + 0xD1 + 0x11 =
    // 228, and 256 - 228 = 28. The last byte here is 29, so the frame is refused.
    log.Notify(L::NotifyValueHandle, {0xAA, 0x02, 0xD1, 0x11, 0x1D});
    // The bytes 0x02 + 0x01 + 0x04 add up to 7, so the checksum would have to be 256 - 7 = 249,
    // not 0.
    log.Write(L::WriteValueHandle, {0xAA, 0x02, 0x01, 0x04, 0x00});
    const auto lines = LinkLogDecoder::Decode(log.Bytes());
    const auto text = Joined(lines);
    EXPECT_TRUE(Has(lines, "notification TrainStatusResponse 11 (status SlowBackward)")) << text;
    EXPECT_TRUE(Has(lines, "notification refused (Checksum not valid:28 != 29): AA 02 D1 11 1D")) << text;
    EXPECT_TRUE(Has(lines, "write refused (Checksum not valid:249 != 0): AA 02 01 04 00")) << text;
    // The refused frames are counted apart from the messages, and the bad notification does not
    // stop the write after it from being read.
    EXPECT_EQ(lines.back(), "1 messages, 2 refused") << text;
}

TEST(LinkLogDecoder, NamesTheUploadsPacketsAndSaysWhenTheyAreZeroed)
{
    Log log;
    log.Discovery();
    log.Packet(H::VendorText("toytrain link log: sound upload data packets zeroed (voice not kept)"),
               BtsnoopRecord::Received | BtsnoopRecord::CommandOrEvent);
    // The size byte 0x14 announces 20 bytes. At 16 bytes a packet that takes two data packets, the
    // second only partly used, hence the "1/2" and "2/2" below.
    log.Write(L::WriteValueHandle, {0xAA, 0x06, 0x06, 0x00, 0x00, 0x00, 0x14, 0x90});
    // Sent without response while the next packet is a write request, so both kinds of write must
    // advance the same packet count.
    log.Att(H::HandleValuePdu(H::WriteCommand, L::WriteValueHandle, common::Bytes(16, 0)), false);
    log.Write(L::WriteValueHandle, common::Bytes(16, 0x33));
    const auto lines = LinkLogDecoder::Decode(log.Bytes());
    const auto text = Joined(lines);
    EXPECT_TRUE(Has(lines, "note: toytrain link log: sound upload data packets zeroed")) << text;
    EXPECT_TRUE(Has(lines, "write upload header RecordSoundById slot WashingStationForwardRecord, 20 bytes in 2 data packets")) << text;
    EXPECT_TRUE(Has(lines, "write-without-response upload data packet 1/2: zeroed")) << text;
    EXPECT_TRUE(Has(lines, "write upload data packet 2/2: 33 33 33")) << text;
}

TEST(LinkLogDecoder, ReassemblesAnAttPduFromAclFragments)
{
    const auto pdu = H::HandleValuePdu(H::HandleValueNotification, L::NotifyValueHandle, StatusResponse);
    const auto whole = H::AttOverAcl(L::ConnectionHandle, pdu);
    // Split after the L2CAP header and two PDU bytes; the second fragment is a continuation.
    const std::size_t split = 5 + 4 + 2;
    // The whole packet is 17 bytes: 5 of H4 and ACL header, 4 of L2CAP header and 8 of PDU. The
    // cut at 11 leaves 6 bytes after the ACL header here and 6 for the second fragment.
    common::Bytes first(whole.begin(), whole.begin() + split);
    // Only the ACL length shrinks to this fragment's 6 bytes. The L2CAP length keeps saying 8,
    // which is how the decoder can tell that more of the PDU is to come.
    first[3] = static_cast<std::uint8_t>(split - 5);
    // The bytes 40 10 hold handle 0x0040 with the boundary flag for a continuation, where a first
    // fragment has 40 20. The handle has to match the one of the first fragment.
    common::Bytes second{H::AclPacket, 0x40, 0x10, static_cast<std::uint8_t>(whole.size() - split), 0x00};
    second.insert(second.end(), whole.begin() + split, whole.end());
    Log log;
    log.Discovery().Packet(first, BtsnoopRecord::Received).Packet(second, BtsnoopRecord::Received);
    const auto lines = LinkLogDecoder::Decode(log.Bytes());
    EXPECT_TRUE(Has(lines, "notification TrainStatusResponse 11")) << Joined(lines);

    // A continuation without its start is unreadable, not a message.
    Log stray;
    stray.Discovery().Packet(second, BtsnoopRecord::Received);
    const auto strayLines = LinkLogDecoder::Decode(stray.Bytes());
    EXPECT_TRUE(Has(strayLines, "unreadable: an ACL continuation without its first fragment")) << Joined(strayLines);
}

TEST(LinkLogDecoder, ATruncatedRecordEndsTheLogWithWhatCameBefore)
{
    Log log;
    log.Discovery().Write(L::WriteValueHandle, StatusRequest).Notify(L::NotifyValueHandle, StatusResponse);
    auto bytes = log.Bytes();
    // The last record holds a 17-byte packet, so cutting three bytes leaves the 14 named in the
    // message. It is record 6, after four of discovery and the write.
    bytes.resize(bytes.size() - 3);
    const auto lines = LinkLogDecoder::Decode(bytes);
    const auto text = Joined(lines);
    EXPECT_TRUE(Has(lines, "write TrainStatusRequest")) << text;
    EXPECT_FALSE(Has(lines, "TrainStatusResponse")) << text;
    EXPECT_TRUE(Has(lines, "end: record 6 is cut short: it holds 17 bytes, 14 are left")) << text;

    // Now the cut falls inside the first record's 24-byte header, before its lengths can be relied
    // on, which gives a different message.
    bytes.resize(BtsnoopWriter::FileHeaderSize + 10);
    EXPECT_TRUE(Has(LinkLogDecoder::Decode(bytes), "end: record 1 is cut short: its header needs 24 bytes, 10 are left"));
}

struct BadFileCase {
    common::Bytes file;
    const char* error;
};

TEST(LinkLogDecoder, RefusesFilesThatAreNoBtsnoopOfAKnownDatalink)
{
    // The terminating zero is part of the eight-byte name that a file must start with.
    const common::Bytes magic{'b', 't', 's', 'n', 'o', 'o', 'p', 0};
    auto withTail = [&](std::initializer_list<std::uint8_t> tail) {
        common::Bytes file = magic;
        file.insert(file.end(), tail);
        return file;
    };
    // The third case has the right name but is 15 bytes long, one short of a full header, and gets
    // the same error as a wrong name. The last two have full headers and fail on the version and
    // then on the datalink.
    const std::vector<BadFileCase> cases = {
        {{}, "not a btsnoop file (no \"btsnoop\" header)"},
        {common::Bytes{'p', 'c', 'a', 'p'}, "not a btsnoop file (no \"btsnoop\" header)"},
        {withTail({0, 0, 0, 1, 0, 0, 3}), "not a btsnoop file (no \"btsnoop\" header)"},
        {withTail({0, 0, 0, 2, 0, 0, 3, 0xEA}), "btsnoop version 2 is not supported (only 1)"},
        {withTail({0, 0, 0, 1, 0, 0, 3, 0xEB}),
         "btsnoop datalink 1003 is not supported (only 1001, HCI, and 1002, HCI UART H4)"},
    };
    for (const auto& c : cases) {
        try {
            LinkLogDecoder::Decode(c.file);
            // Reached only if Decode returns. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const common::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(LinkLogDecoder, ReadsUnencapsulatedHciWithThePacketKindFromTheFlags)
{
    Log h4;
    h4.Discovery().Write(L::WriteValueHandle, StatusRequest).Notify(L::NotifyValueHandle, StatusResponse);
    // The same packets without their H4 byte, in a file of datalink 1001.
    auto bytes = h4.Bytes();
    common::Bytes hci(bytes.begin(), bytes.begin() + 16);
    // Turns the low byte of the datalink from 0xEA to 0xE9, so 1002 (H4) becomes 1001.
    hci[15] = 0xE9;
    for (std::size_t at = 16; at < bytes.size();) {
        // The lengths are big-endian. This one still counts the H4 byte, so it is also the step to
        // the next record.
        const std::size_t length = (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        common::Bytes header(bytes.begin() + at, bytes.begin() + at + 24);
        // Bytes 3 and 7 are the low bytes of the two lengths, and both drop by one for the removed
        // H4 byte: 17 becomes 16. No borrow is needed, as each packet has at least one byte and
        // fewer than 256.
        for (int i : {3, 7}) header[i] = static_cast<std::uint8_t>(header[i] - 1);
        hci.insert(hci.end(), header.begin(), header.end());
        // Starts at 25, not 24, to skip the H4 byte. The flags in the copied header are then all
        // that tells the packet kind.
        hci.insert(hci.end(), bytes.begin() + at + 25, bytes.begin() + at + 24 + length);
        at += 24 + length;
    }
    const auto lines = LinkLogDecoder::Decode(hci);
    const auto text = Joined(lines);
    EXPECT_EQ(lines.front(), "btsnoop datalink 1001 (HCI), 6 records");
    EXPECT_TRUE(Has(lines, "write TrainStatusRequest")) << text;
    EXPECT_TRUE(Has(lines, "notification TrainStatusResponse 11")) << text;
}
}  // namespace
