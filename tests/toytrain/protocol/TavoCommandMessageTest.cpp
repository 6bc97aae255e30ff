/*
 * Checks the command message, which is one of three kinds of entry: a frame to send, a pause, or a
 * wait for a given response. A frame is AA, a length, the identifier, the payload and a checksum,
 * and it is built anew on each RawBytes call from a payload held by shared pointer. The remaining
 * tests cover the mapping of sound targets to tag ids and recording slots, and the printing,
 * parsing and listing of the enumerations.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using testing::Hex;
using testing::Spaced;
using Message = TavoCommandMessage;
using SoundTarget = Message::SoundTarget;
using SoundID = Message::SoundID;
using TagID = Message::TagID;

// The length counts the identifier and the payload. The checksum is the negated sum of length,
// identifier and payload modulo 256: for payload 3A, 02 + 02 + 3A = 3E, and 100 - 3E = C2 in hex.
TEST(TavoCommandMessage, FramesMatchTheWorkedExamples)
{
    struct Case {
        TavoMessageIdentifier identifier;
        const char* payload;
        const char* frame;
    };
    const Case cases[] = {
        {TavoMessageIdentifier::SetLightColor, "3A", "AA 02 02 3A C2"},
        {TavoMessageIdentifier::RemoteControl, "03", "AA 02 01 03 FA"},
        {TavoMessageIdentifier::RemoteControl, "15", "AA 02 01 15 E8"},
        {TavoMessageIdentifier::ChangeSoundRequest, "39 F1", "AA 03 56 39 F1 7D"},
        {TavoMessageIdentifier::FirmwareVersionRequest, "00", "AA 02 54 00 AA"},
        {TavoMessageIdentifier::TrainStatusRequest, "00", "AA 02 51 00 AD"},
        {TavoMessageIdentifier::StorePortalActionRequest, "", "AA 01 50 AF"},
    };
    for (const auto& c : cases) {
        const Message message(c.identifier, Hex(c.payload));
        EXPECT_EQ(Spaced(message.RawBytes()), c.frame);
        EXPECT_EQ(message.Checksum(), message.RawBytes().back());
    }
}

// The two fixed payload bytes push the sum past 255 for every tested value, so the wrap-around of
// the checksum is exercised throughout.
TEST(TavoCommandMessage, LengthIdentifierPayloadAndChecksumSumToZeroModulo256)
{
    for (int value = 0; value < 256; ++value) {
        const Message message(TavoMessageIdentifier::PlaySoundByID,
                              common::Bytes{static_cast<std::uint8_t>(value), 0xFF, 0xAA});
        const auto frame = message.RawBytes();
        unsigned sum = 0;
        // Starts at 1 because the leading AA is not part of the checksum.
        for (std::size_t i = 1; i < frame.size(); ++i) sum += frame[i];
        EXPECT_EQ(sum % 256, 0U) << Spaced(frame);
    }
}

TEST(TavoCommandMessage, ConstructorMakesACommandWrittenWithResponse)
{
    const Message message(TavoMessageIdentifier::SetLightColor, Hex("3A"));
    EXPECT_EQ(message.Type(), TavoCommandMessageType::SendMessage);
    EXPECT_EQ(message.MessageId(), TavoMessageIdentifier::SetLightColor);
    EXPECT_TRUE(message.SendWithResponseFromBluetoothLayer());
    EXPECT_EQ(message.Delay(), 0.0F);
}

// An entry made without arguments does not ask for a Bluetooth-layer response, while one built
// from an identifier and payload does. Its payload pointer is null, so callers must test it before
// dereferencing.
TEST(TavoCommandMessage, ParameterlessEntryIsAnEmptyCommandWithoutPayload)
{
    const Message message;
    EXPECT_EQ(message.Type(), TavoCommandMessageType::SendMessage);
    EXPECT_EQ(static_cast<int>(message.MessageId()), 0);
    EXPECT_EQ(message.Delay(), 0.0F);
    EXPECT_EQ(message.Payload(), nullptr);
    EXPECT_FALSE(message.SendWithResponseFromBluetoothLayer());
}

// The setters change the message in place and return it, so calls can be chained. Setting a delay
// or a wait also switches the entry's type, and the later of the two calls decides it.
TEST(TavoCommandMessage, FluentSettersChangeAndReturnTheSameMessage)
{
    Message message;
    EXPECT_EQ(&message.WithTimeDelay(0.5F), &message);
    EXPECT_EQ(message.Type(), TavoCommandMessageType::TimeDelay);
    EXPECT_EQ(message.Delay(), 0.5F);

    EXPECT_EQ(&message.WithWaitForResponse(TavoMessageIdentifier::ChangeSoundResponse), &message);
    EXPECT_EQ(message.Type(), TavoCommandMessageType::WaitForResponse);
    EXPECT_EQ(message.MessageId(), TavoMessageIdentifier::ChangeSoundResponse);

    EXPECT_EQ(&message.WithResponseFromBluetoothLayer(true), &message);
    EXPECT_TRUE(message.SendWithResponseFromBluetoothLayer());
}

TEST(TavoCommandMessage, RawBytesCalledTwiceGivesEqualIndependentArrays)
{
    const Message message(TavoMessageIdentifier::SetLightColor, Hex("3A"));
    auto first = message.RawBytes();
    const auto second = message.RawBytes();
    EXPECT_EQ(first, second);
    // Index 3 is the payload byte; writing to it in a returned frame must not reach the message.
    first[3] = 0x00;
    EXPECT_EQ(Spaced(message.RawBytes()), "AA 02 02 3A C2");
}

TEST(TavoCommandMessage, PayloadIsSharedSoLaterChangesReachLaterFrames)
{
    auto payload = std::make_shared<common::Bytes>(Hex("3A"));
    const Message message(TavoMessageIdentifier::SetLightColor, payload);
    // Copying a message copies the pointer, not the bytes, so the copy follows later payload
    // changes too.
    const Message copy = message;
    (*payload)[0] = 0x6A;
    EXPECT_EQ(message.Payload().get(), payload.get());
    // The checksum is worked out again from the current payload: 02 + 02 + 6A = 6E, which gives
    // 92.
    EXPECT_EQ(Spaced(message.RawBytes()), "AA 02 02 6A 92");
    EXPECT_EQ(Spaced(copy.RawBytes()), "AA 02 02 6A 92");
}

// The length byte must hold the payload size plus one for the identifier. 254 gives 255, the
// largest value that fits, and a frame of 254 + 4 = 258 bytes; 255 would need 256.
TEST(TavoCommandMessage, PayloadOf254BytesIsFramedAnd255OverflowsTheLength)
{
    const Message longest(TavoMessageIdentifier::PlaySoundByID, common::Bytes(254, 0x01));
    EXPECT_EQ(longest.RawBytes().size(), 258U);
    EXPECT_EQ(longest.RawBytes()[1], 255);

    // Construction accepts the oversized payload. The error comes when a frame or checksum is
    // requested, so code that builds messages will not meet it at that point.
    const Message tooLong(TavoMessageIdentifier::PlaySoundByID, common::Bytes(255, 0x01));
    EXPECT_THROW((void)tooLong.RawBytes(), common::OverflowError);
    EXPECT_THROW((void)tooLong.Checksum(), common::OverflowError);
}

// Pauses and waits are instructions to whoever runs the list, so code must look at the type before
// asking an entry for its bytes.
TEST(TavoCommandMessage, PauseAndWaitEntriesHaveNoFrame)
{
    EXPECT_THROW((void)Message().WithTimeDelay(1.0F).RawBytes(), common::InvalidOperationError);
    EXPECT_THROW((void)Message().WithWaitForResponse(TavoMessageIdentifier::ChangeSoundResponse).Checksum(),
                 common::InvalidOperationError);
}

TEST(TavoCommandMessage, ToTagIdMapsEveryAccessoryTargetAndRefusesTheOthers)
{
    const std::pair<SoundTarget, TagID> accessories[] = {
        {SoundTarget::DepotEntry, TagID::DepotEntry},
        {SoundTarget::DepotWash, TagID::DepotWash},
        {SoundTarget::DepotWorkShop, TagID::DepotWorkShop},
        {SoundTarget::BlazeActionTunnel, TagID::BlazeActionTunnel},
        {SoundTarget::CascadeBridge, TagID::CascadeBridge},
        {SoundTarget::CascadeTunnel, TagID::CascadeTunnel},
        {SoundTarget::CanyonActionTunnel, TagID::CanyonActionTunnel},
        {SoundTarget::WobbleTunnel, TagID::WobbleTunnel},
        {SoundTarget::TurnpikeOpen, TagID::TurnpikeOpen},
        {SoundTarget::TurnpikeClosed, TagID::TurnpikeClosed},
        {SoundTarget::MoonlitEntry, TagID::MoonlitEntry},
        {SoundTarget::MoonlitPlatform, TagID::MoonlitPlatform},
        {SoundTarget::MoonlitStation, TagID::MoonlitStation},
        {SoundTarget::DuskTunnel, TagID::DuskTunnel},
    };
    for (const auto& [target, tag] : accessories) EXPECT_EQ(Message::ToTagID(target), tag) << ToString(target);

    // Targets on the train itself, and the value standing for all targets, belong to no single
    // accessory tag. They raise an error instead of yielding a default.
    for (const SoundTarget target : {SoundTarget::Forward, SoundTarget::Stop, SoundTarget::Backing,
                                     SoundTarget::Crash, SoundTarget::Repair, SoundTarget::Celebrate,
                                     SoundTarget::Station, SoundTarget::Horn, SoundTarget::AllSoundTargets}) {
        EXPECT_THROW((void)Message::ToTagID(target), common::ArgumentError) << ToString(target);
    }
}

TEST(TavoCommandMessage, ToTagIdOfTheHornNamesTheTargetInItsError)
{
    try {
        (void)Message::ToTagID(SoundTarget::Horn);
        FAIL() << "no error";
    } catch (const common::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "No specific tag ID defined for SoundTarget 'Horn'.");
    }
}

TEST(TavoCommandMessage, ToRecordingTargetMapsTheSixteenTargetsThatTakeRecordings)
{
    const std::pair<SoundTarget, int> mapped[] = {
        {SoundTarget::Forward, 128},           {SoundTarget::Stop, 129},
        {SoundTarget::Backing, 130},           {SoundTarget::Crash, 131},
        {SoundTarget::Repair, 132},            {SoundTarget::Celebrate, 133},
        {SoundTarget::Station, 134},           {SoundTarget::Horn, 135},
        {SoundTarget::DepotWash, 144},         {SoundTarget::DepotWorkShop, 148},
        {SoundTarget::BlazeActionTunnel, 168}, {SoundTarget::CascadeTunnel, 156},
        {SoundTarget::CanyonActionTunnel, 160}, {SoundTarget::WobbleTunnel, 172},
        {SoundTarget::MoonlitStation, 188},    {SoundTarget::DuskTunnel, 196},
    };
    // ForwardRecord is both a real result and the fallback value, so the returned slot alone
    // cannot prove that a target is mapped. An empty log does.
    common::LogCapture log;
    for (const auto& [target, slot] : mapped) {
        EXPECT_EQ(static_cast<int>(Message::ToRecordingTarget(target)), slot) << ToString(target);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// Unlike ToTagID, this mapping does not throw. An unmapped target logs one error and yields the
// Forward slot, so a caller that ignores the log would record over that sound.
TEST(TavoCommandMessage, ToRecordingTargetLogsAndFallsBackForTargetsWithoutARecordingSlot)
{
    for (const SoundTarget target : {SoundTarget::AllSoundTargets, SoundTarget::DepotEntry,
                                     SoundTarget::CascadeBridge, SoundTarget::TurnpikeOpen,
                                     SoundTarget::TurnpikeClosed, SoundTarget::MoonlitEntry,
                                     SoundTarget::MoonlitPlatform}) {
        // A new capture for each target keeps earlier errors out of the comparison.
        common::LogCapture log;
        EXPECT_EQ(Message::ToRecordingTarget(target), SoundID::ForwardRecord);
        EXPECT_EQ(log.Lines(common::LogLevel::Error),
                  std::vector<std::string>{fmt::format("Unhandled enum value {0}.", ToString(target))});
    }
    common::LogCapture log;
    (void)Message::ToRecordingTarget(SoundTarget::DepotEntry);
    // Read without a level filter, which shows that nothing else was logged beside the error.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Unhandled enum value DepotEntry."});
}

TEST(TavoCommandMessage, EnumerationsPrintByNameAndUnnamedValuesByNumber)
{
    EXPECT_EQ(ToString(SoundTarget::CascadeBridge), "CascadeBridge");
    EXPECT_EQ(ToString(SoundID::SilenceHack), "SilenceHack");
    EXPECT_EQ(ToString(TavoMessageIdentifier::ChangeSoundResponse), "ChangeSoundResponse");
    // A number received without a matching name still prints, as its decimal value.
    EXPECT_EQ(ToString(static_cast<TavoMessageIdentifier>(99)), "99");
    EXPECT_EQ(fmt::format("{0} {1}", Message::LightState::DeepGreen, TavoCommandMessageType::TimeDelay),
              "DeepGreen TimeDelay");
    EXPECT_EQ(common::TryParseEnum<Message::SoundSkin>("Skin4"), Message::SoundSkin::Skin4);
    // Parsing is case-sensitive and reports an unknown name as an empty optional, not as an error.
    EXPECT_EQ(common::TryParseEnum<Message::SoundSkin>("skin4"), std::nullopt);
}

TEST(TavoCommandMessage, TagIdsAndEngineStatusesEnumerateInAscendingOrder)
{
    std::vector<int> tags;
    for (const auto& entry : common::EnumEntries<TagID>()) tags.push_back(static_cast<int>(entry.value));
    // The values have a gap, as 83 is absent, so code must go through the entries instead of
    // counting from first to last.
    EXPECT_EQ(tags, (std::vector<int>{77, 78, 79, 80, 81, 82, 84, 85, 86, 87, 88, 89, 90, 91}));

    std::vector<int> statuses;
    for (const auto& entry : common::EnumEntries<Message::EngineStatus>()) {
        statuses.push_back(static_cast<int>(entry.value));
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace toytrain::protocol
