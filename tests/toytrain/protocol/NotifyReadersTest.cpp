/*
 * Checks how three readers turn a message's payload into an enumeration value: the first byte is
 * taken as the number, whatever identifier the message has. One message is parsed from a raw
 * frame, while the others are built directly and involve no checksum. Since the readers don't
 * reject a wrong message, their caller has to match reader and identifier.
 */
#include <gtest/gtest.h>

#include "toytrain/protocol/PressKeyNotifyReader.h"
#include "toytrain/protocol/TagChangeNotifyReader.h"
#include "toytrain/protocol/TavoMessageParser.h"
#include "toytrain/protocol/TrainStatusResponseReader.h"

namespace toytrain::protocol {
namespace {

using TrainKey = PressKeyNotifyReader::TrainKey;
using TagChange = TagChangeNotifyReader::TagChange;
using MotorStatus = TrainStatusResponseReader::CurrentMotorStatus;

TavoCommandMessage Notification(TavoMessageIdentifier identifier, common::Bytes payload)
{
    return TavoCommandMessage(identifier, std::move(payload));
}

TEST(NotifyReaders, ReadTheFirstPayloadByte)
{
    // 02 counts the identifier 80 plus one payload byte, and 7C brings the sum of the bytes after
    // AA to 0x100, whose low byte is zero.
    const auto key = TavoMessageParser::GetMessageFromRawBytes(common::Bytes{0xAA, 0x02, 0x80, 0x02, 0x7C});
    EXPECT_EQ(PressKeyNotifyReader::Read(key), TrainKey::ForwardKey);
    EXPECT_EQ(PressKeyNotifyReader(key).Key(), TrainKey::ForwardKey);

    // Only 12 decides the result; the second byte, 0x10, must have no influence.
    const auto tag = Notification(TavoMessageIdentifier::DetectTagChangeStepNotify, {12, 0x10});
    EXPECT_EQ(TagChangeNotifyReader::Read(tag), TagChange::RepairTag);

    const auto status = Notification(TavoMessageIdentifier::TrainStatusResponse, {18});
    EXPECT_EQ(TrainStatusResponseReader::Read(status), MotorStatus::BrokenBackward);
    EXPECT_EQ(TrainStatusResponseReader(status).Status(), MotorStatus::BrokenBackward);
}

TEST(NotifyReaders, ReadZeroValuesFromAnEmptyOrMissingPayload)
{
    const auto empty = Notification(TavoMessageIdentifier::PressKeyNotify, {});
    EXPECT_EQ(PressKeyNotifyReader::Read(empty), TrainKey::PowerOff);
    EXPECT_EQ(TagChangeNotifyReader::Read(empty), TagChange::None);
    EXPECT_EQ(TrainStatusResponseReader::Read(empty), MotorStatus::NormalForward);

    // A default-constructed message has no payload object, unlike the zero-length one above. Both
    // read as 0, so callers can't tell either from a real zero byte.
    const TavoCommandMessage none;
    EXPECT_EQ(PressKeyNotifyReader::Read(none), TrainKey::PowerOff);
}

TEST(NotifyReaders, PassCodesOutsideTheirEnumerationThroughAsNumbers)
{
    const auto odd = Notification(TavoMessageIdentifier::DetectTagChangeStepNotify, {9});
    EXPECT_EQ(static_cast<int>(TagChangeNotifyReader::Read(odd)), 9);
    EXPECT_EQ(ToString(TagChangeNotifyReader::Read(odd)), "9");
    EXPECT_EQ(ToString(PressKeyNotifyReader::Read(odd)), "9");
}

TEST(NotifyReaders, DoNotCheckTheIdentifier)
{
    // The byte 3 is valid in all three enumerations, so each reader returns a plausible but
    // unrelated value.
    const auto light = Notification(TavoMessageIdentifier::SetLightColor, {3});
    EXPECT_EQ(PressKeyNotifyReader::Read(light), TrainKey::BackwardKey);
    EXPECT_EQ(TagChangeNotifyReader::Read(light), TagChange::ReverseTag);
    EXPECT_EQ(TrainStatusResponseReader::Read(light), MotorStatus::WashingForward);
}

}  // namespace
}  // namespace toytrain::protocol
