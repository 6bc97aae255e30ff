/*
 * Checks how raw byte frames become messages and which frames are turned down. Hex text is turned
 * into bytes, parsed, and compared by field or by error text, and frames from the builder make a
 * round trip. The accepted frames share one layout: start byte AA, a length that counts identifier
 * plus payload, the identifier, the payload, and a checksum that brings the sum from the length
 * onwards to a multiple of 256.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "toytrain/protocol/TavoMessageParser.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using testing::Hex;
using testing::Spaced;
using Builder = TavoMessageBuilder;

// The prefix keeps the exception type in the comparison. A frame that parses gives "accepted",
// which matches no expected error, so a wrongly accepted frame fails its row.
std::string ErrorText(const char* frame)
{
    try {
        (void)TavoMessageParser::GetMessageFromRawBytes(Hex(frame));
    } catch (const common::ArgumentError& e) {
        return std::string("argument: ") + e.what();
    } catch (const common::IndexError& e) {
        return std::string("index: ") + e.what();
    }
    return "accepted";
}

TEST(TavoMessageParser, ForwardKeyNotificationParsesToItsIdentifierAndPayload)
{
    // 02 + 80 + 02 is 84 in hex, and the checksum 7C brings it to 100, whose low byte is zero.
    const auto message = TavoMessageParser::GetMessageFromRawBytes(Hex("AA 02 80 02 7C"));
    EXPECT_EQ(message.Type(), TavoCommandMessageType::SendMessage);
    EXPECT_EQ(message.MessageId(), TavoMessageIdentifier::PressKeyNotify);
    ASSERT_NE(message.Payload(), nullptr);
    EXPECT_EQ(Spaced(*message.Payload()), "02");
    EXPECT_TRUE(message.SendWithResponseFromBluetoothLayer());
}

TEST(TavoMessageParser, RejectsBadFramesWithTheirExactTexts)
{
    struct Case {
        const char* frame;
        const char* error;
    };
    // The checksum is looked up at index length + 2, so length 3 gives 5, just past a five-byte
    // array, and length 255 gives 257. In the length 0 rows the computed value fits a counted
    // length of 1: 256 - (1 + 5) = 250.
    const Case cases[] = {
        {"", "argument: Not enough bytes to parse message"},
        {"AA 02 80 02", "argument: Not enough bytes to parse message"},
        {"AB 02 02 3A C2", "argument: Start byte not correct"},
        {"AA 02 02 3A C3", "argument: Checksum not valid:194 != 195"},
        // Length 0: no payload and the checksum is read from the identifier's position.
        {"AA 00 05 00 00", "argument: Checksum not valid:250 != 5"},
        {"AA 00 FF 00 00", "argument: Checksum not valid:0 != 255"},
        // The array ends before the checksum position.
        {"AA 03 56 39 F1", "index: Checksum index 5 lies outside the 5 received bytes."},
        {"AA FF 01 02 03 04", "index: Checksum index 257 lies outside the 6 received bytes."},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.frame), c.error) << c.frame;
}

TEST(TavoMessageParser, AFrameWithLengthZeroIsNeverAccepted)
{
    // Here the received checksum is the identifier and the computed one is 255 - identifier. They
    // would agree only if twice the identifier were 255, which no whole number gives.
    for (int identifier = 0; identifier < 256; ++identifier) {
        const common::Bytes frame{170, 0, static_cast<std::uint8_t>(identifier), 0, 0};
        EXPECT_THROW((void)TavoMessageParser::GetMessageFromRawBytes(frame), common::ArgumentError);
    }
}

TEST(TavoMessageParser, IgnoresBytesAfterTheChecksum)
{
    const auto message = TavoMessageParser::GetMessageFromRawBytes(Hex("AA 02 80 02 7C AA 02"));
    EXPECT_EQ(Spaced(message.RawBytes()), "AA 02 80 02 7C");
}

TEST(TavoMessageParser, AcceptsAnEmptyPayloadWhenTheArrayIsLongEnough)
{
    // The checksum is 7F at index 3. The trailing 00 only brings the array to five bytes, as four
    // are too few to be parsed.
    const auto message = TavoMessageParser::GetMessageFromRawBytes(Hex("AA 01 80 7F 00"));
    EXPECT_EQ(message.MessageId(), TavoMessageIdentifier::PressKeyNotify);
    ASSERT_NE(message.Payload(), nullptr);
    EXPECT_TRUE(message.Payload()->empty());
}

TEST(TavoMessageParser, ChecksumOf170IsNotMistakenForAStartByte)
{
    // 256 - (2 + 84 + 0) = 170, so the checksum has the same value as the start byte AA.
    const auto message = TavoMessageParser::GetMessageFromRawBytes(Hex("AA 02 54 00 AA"));
    EXPECT_EQ(message.MessageId(), TavoMessageIdentifier::FirmwareVersionRequest);
}

TEST(TavoMessageParser, EveryBuiltFrameParsesBackToTheSameFrame)
{
    using T = TavoCommandMessage;
    std::vector<TavoCommandMessage> messages = {
        Builder::CreateRemoteControlMessage(T::RemoteControlDirection::Backward, T::RemoteControlSpeed::Speed8),
        Builder::CreateSetLightColorMessage(T::LightState::White),
        Builder::CreatePlaySoundMessage(T::SoundID::SilenceHack),
        Builder::CreateFactoryResetRequestMessage(),
        Builder::CreateTagConfigureRequest(T::TagID::DuskTunnel, T::EngineStatus::BrokenBackward),
        Builder::CreateChangeStationSoundRequestMessage(T::StationSoundId::StationSpace),
    };
    const auto programs = Builder::CreatePortalActionRequests(T::SoundTarget::MoonlitStation, T::SoundSkin::Skin2);
    messages.insert(messages.end(), programs.begin(), programs.end());
    for (const auto& message : messages) {
        const auto frame = message.RawBytes();
        const auto parsed = TavoMessageParser::GetMessageFromRawBytes(frame);
        EXPECT_EQ(parsed.MessageId(), message.MessageId());
        EXPECT_EQ(parsed.RawBytes(), frame) << Spaced(frame);
    }
}

TEST(TavoMessageParser, BytesAfterLengthFollowTheOneByteArithmeticOfTheLink)
{
    // One checksum byte follows the counted bytes, hence length + 1, kept to one byte: 255 + 1
    // wraps to 0.
    EXPECT_EQ(TavoMessageParser::BytesAfterLength(1), 2U);
    EXPECT_EQ(TavoMessageParser::BytesAfterLength(27), 28U);
    EXPECT_EQ(TavoMessageParser::BytesAfterLength(255), 0U);
}

}  // namespace
}  // namespace toytrain::protocol
