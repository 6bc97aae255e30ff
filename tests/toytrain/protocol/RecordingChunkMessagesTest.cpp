/*
 * Checks how the message builder cuts an encoded sound into an upload: one 8-byte header message
 * naming the length and target slot, then 16-byte data packets. The builder takes the caller's
 * buffer by reference and writes the body size, length minus 12, into bytes 4 to 7. In the packets
 * the last two stream bytes read FF FF, and zeros fill the final packet. Most tests build a
 * counting stream, run the builder and compare the packets as hex text.
 */
#include <gtest/gtest.h>

#include <numeric>

#include <fmt/format.h>

#include "common/Errors.h"
#include "toytrain/protocol/SilenceNuo.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using testing::Hex;
using testing::Spaced;
using Builder = TavoMessageBuilder;
using SoundID = TavoCommandMessage::SoundID;

/// A stream of n bytes 0x10, 0x11, ... (wrapping), distinct enough to see where each byte went.
common::Bytes Stream(std::size_t n)
{
    common::Bytes stream(n);
    // The 8-bit start value makes the count wrap from 0xFF to 0x00 at index 240, so streams of up
    // to 256 bytes hold no repeated value.
    std::iota(stream.begin(), stream.end(), std::uint8_t{0x10});
    return stream;
}

std::vector<std::string> Packets(const std::vector<TavoAudioChunkMessage>& messages)
{
    std::vector<std::string> packets;
    for (const auto& m : messages) packets.push_back(Spaced(m.RawBytes()));
    return packets;
}

// The header ends in 14 90: 0x14 is the length 20 and 0x90 is slot 144. Unlike ordinary command
// frames, no checksum follows. The body size is 20 - 12 = 8, and the mark replaces 0x22 and 0x23,
// the last two stream bytes.
TEST(RecordingChunkMessages, TwentyByteStreamMatchesTheWorkedExample)
{
    auto stream = Stream(20);
    const auto packets = Packets(Builder::CreateRecordingChunkMessages(stream, SoundID::WashingStationForwardRecord));
    EXPECT_EQ(packets, (std::vector<std::string>{
                           "AA 06 06 00 00 00 14 90",
                           "10 11 12 13 08 00 00 00 18 19 1A 1B 1C 1D 1E 1F",
                           "20 21 FF FF 00 00 00 00 00 00 00 00 00 00 00 00",
                       }));
    // The size field is patched in the caller's own buffer, not just in the packets sent.
    EXPECT_EQ(Spaced(common::Bytes(stream.begin() + 4, stream.begin() + 8)), "08 00 00 00");
}

// The mark overwrites the stream's last two bytes instead of being appended, so 32 bytes still fit
// in two packets.
TEST(RecordingChunkMessages, StreamOfWholePacketsEndsItsLastPacketWithTheMark)
{
    auto stream = Stream(32);
    const auto packets = Packets(Builder::CreateRecordingChunkMessages(stream, SoundID::TrainRecord));
    EXPECT_EQ(packets, (std::vector<std::string>{
                           "AA 06 06 00 00 00 20 87",
                           "10 11 12 13 14 00 00 00 18 19 1A 1B 1C 1D 1E 1F",
                           "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D FF FF",
                       }));
}

// With 17 bytes the mark covers indexes 15 and 16. The first FF therefore closes one packet and
// the second opens the next, so the mark has to be placed before the stream is split.
TEST(RecordingChunkMessages, SingleByteInTheLastPacketMovesTheMarkOverThePacketBoundary)
{
    auto stream = Stream(17);
    const auto packets = Packets(Builder::CreateRecordingChunkMessages(stream, SoundID::TrainRecord));
    EXPECT_EQ(packets, (std::vector<std::string>{
                           "AA 06 06 00 00 00 11 87",
                           "10 11 12 13 05 00 00 00 18 19 1A 1B 1C 1D 1E FF",
                           "FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                       }));
}

TEST(RecordingChunkMessages, SilenceGoesOutAsItsKnownPackets)
{
    // A copy is needed because the builder writes the size field into the buffer it is given. The
    // stream has 0x5F = 95 bytes, which gives six data packets with one zero of padding.
    common::Bytes silence(SILENCE_NUO.begin(), SILENCE_NUO.end());
    const auto packets = Packets(Builder::CreateRecordingChunkMessages(silence, SoundID::SilenceHack));
    ASSERT_EQ(packets.size(), 7U);
    EXPECT_EQ(packets.front(), "AA 06 06 00 00 00 5F D7");
    EXPECT_EQ(packets[1], "40 00 E0 2E 53 00 00 00 40 01 00 00 91 C0 06 30");
    EXPECT_EQ(packets.back(), "E6 A8 33 E6 8D 05 00 6D FE B6 00 00 CE FF FF 00");
    EXPECT_EQ(Spaced(common::Bytes(silence.begin() + 4, silence.begin() + 8)), "53 00 00 00");
}

// The second call receives a buffer whose size field is already filled in. The result stays equal
// because the field depends on the length alone, which the first call leaves unchanged.
TEST(RecordingChunkMessages, UploadingTheSameStreamTwiceGivesTheSamePackets)
{
    common::Bytes silence(SILENCE_NUO.begin(), SILENCE_NUO.end());
    const auto first = Packets(Builder::CreateRecordingChunkMessages(silence, SoundID::SilenceHack));
    const auto second = Packets(Builder::CreateRecordingChunkMessages(silence, SoundID::SilenceHack));
    EXPECT_EQ(first, second);
}

TEST(RecordingChunkMessages, EveryLengthGivesWholePacketsHoldingTheStreamWithItsEndMark)
{
    for (std::size_t n = 12; n <= 100; ++n) {
        auto stream = Stream(n);
        const auto messages = Builder::CreateRecordingChunkMessages(stream, SoundID::DuskTunnelRecorded);
        // One header plus the length divided by 16, rounded up: 17 bytes give 1 + 32 / 16 = 3
        // messages.
        ASSERT_EQ(messages.size(), 1 + (n + 15) / 16) << n;

        const auto header = messages[0].RawBytes();
        EXPECT_EQ(header.size(), 8U);
        // Lengths up to 100 fit in the lowest byte of the big-endian length field, so checking
        // index 6 is enough here.
        EXPECT_EQ(header[6], n) << n;
        EXPECT_EQ(header[7], 196) << n;

        common::Bytes data;
        for (std::size_t i = 1; i < messages.size(); ++i) {
            const auto packet = messages[i].RawBytes();
            EXPECT_EQ(packet.size(), 16U) << n;
            EXPECT_FALSE(messages[i].SendWithResponseFromBluetoothLayer());
            data.insert(data.end(), packet.begin(), packet.end());
        }
        // Copied after the call, so the size field is already in place and just the mark and the
        // zero padding remain to be added.
        auto expected = stream;
        expected[n - 2] = 0xFF;
        expected[n - 1] = 0xFF;
        expected.resize(data.size(), 0x00);
        EXPECT_EQ(Spaced(data), Spaced(expected)) << n;
        EXPECT_EQ(stream[4], n - 12) << n;
    }
}

TEST(RecordingChunkMessages, StreamLengthIsWrittenBigEndianInTheHeaderAndLittleEndianInTheStream)
{
    // A length with three different non-zero bytes exposes a wrong byte order. The header holds
    // the full 0x012345, while the stream holds 0x012345 - 12 = 0x012339, lowest byte first.
    common::Bytes stream(0x012345, 0x00);
    const auto messages = Builder::CreateRecordingChunkMessages(stream, SoundID::ForwardRecord);
    EXPECT_EQ(Spaced(messages[0].RawBytes()), "AA 06 06 00 01 23 45 80");
    EXPECT_EQ(Spaced(common::Bytes(stream.begin() + 4, stream.begin() + 8)), "39 23 01 00");
}

TEST(RecordingChunkMessages, StreamShorterThanItsHeaderIsRefusedAndLeftAsItWas)
{
    // 11 is the largest refused length; 12 is accepted with an empty body.
    for (std::size_t n : {0, 1, 7, 11}) {
        auto stream = Stream(n);
        const auto before = stream;
        try {
            (void)Builder::CreateRecordingChunkMessages(stream, SoundID::ForwardRecord);
            ADD_FAILURE() << "no error for " << n;
        } catch (const common::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()),
                      fmt::format("An encoded sound of {0} bytes is shorter than its 12-byte header.", n));
        }
        // The length has to be checked before the size field is written, or a refused stream would
        // come back altered.
        EXPECT_EQ(stream, before);
    }
}

// The body size is 12 - 12 = 0, and the mark falls on indexes 10 and 11, inside the header itself.
TEST(RecordingChunkMessages, HeaderOnlyStreamIsOnePacket)
{
    auto stream = Stream(12);
    EXPECT_EQ(Packets(Builder::CreateRecordingChunkMessages(stream, SoundID::ForwardRecord)),
              (std::vector<std::string>{"AA 06 06 00 00 00 0C 80",
                                        "10 11 12 13 00 00 00 00 18 19 FF FF 00 00 00 00"}));
}

TEST(TavoAudioChunkMessage, KeepsAPrivateCopyAndIsNeverWrittenWithResponse)
{
    common::Bytes data = Hex("01 02 03");
    const TavoAudioChunkMessage message(data);
    // Changing the source after construction must not reach the packet. Command messages built
    // from a shared payload pointer behave the other way round.
    data[0] = 0x55;
    EXPECT_EQ(Spaced(message.RawBytes()), "01 02 03");
    EXPECT_FALSE(message.SendWithResponseFromBluetoothLayer());
}

}  // namespace
}  // namespace toytrain::protocol
