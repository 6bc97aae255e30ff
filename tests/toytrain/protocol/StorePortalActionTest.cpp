/*
 * Checks how one step of an accessory program is packed into six bytes: sound, end conditions with
 * the misc function, light pattern with duration, colour with brightness, engine mode with speed,
 * and a final plain number. AddStep appends a step and can be chained, and Steps returns them in
 * order. Most tests build a single step and compare its bytes as hex text; the rest call the
 * packing and range helpers directly.
 */
#include <gtest/gtest.h>

#include "toytrain/protocol/StorePortalAction.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using P = StorePortalAction;
using S = TavoCommandMessage::SoundID;
using C = P::NextStepCondition;
using LP = P::LightPattern;
using LC = P::LightColor;
using EM = P::EngineMode;
using MF = P::MiscFunction;

std::string OnlyStep(const P& action)
{
    // The tests using this helper add exactly one step, so a different count points to AddStep
    // rather than to the byte layout.
    EXPECT_EQ(action.Steps().size(), 1U);
    return testing::Spaced(common::Bytes(action.Steps()[0].begin(), action.Steps()[0].end()));
}

TEST(StorePortalAction, StepsEncodeAsInTheWorkedExamples)
{
    // Byte by byte: EF is the sound, 04 the motion-end flag, DF steady light with duration 15, AA
    // white at brightness 10, 03 forward at speed 3, and 23 is 35 in hex.
    EXPECT_EQ(OnlyStep(P().AddStep(S::StopPlaying, C::MotionEnd, LP::SteadyOn, 15, LC::White, 10, EM::Forward, 3, 35, MF::None)),
              "EF 04 DF AA 03 23");
    EXPECT_EQ(OnlyStep(P().AddStep(S::TrainRecord, C::SoundEnd, LP::MysteryValue, 0, LC::Red, 10, EM::Backward, 8, 1, MF::None)),
              "87 01 01 3A 18 01");
}

// Special patterns and modes are complete byte values, so the number passed beside them is
// ignored. NoChange with duration 9 stays 00, and Washing with speed 5 stays 40 instead of
// becoming 45.
TEST(StorePortalAction, SpecialPatternsAndModesDropTheirDurationAndSpeed)
{
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::Off, 15, LC::Black, 0, EM::Washing, 5, 0, MF::None)),
              "00 01 0F 00 40 00");
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::NoChange, 9, LC::Black, 0, EM::BrokenBackward, 8, 0, MF::None)),
              "00 01 00 00 30 00");
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::MysteryValue, 4, LC::Black, 0, EM::Off, 2, 0, MF::None)),
              "00 01 01 00 0F 00");
}

TEST(StorePortalAction, RegularValuesTakeTheirLowNibbleFromTheArgument)
{
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::SlowBlink, 0, LC::Black, 0, EM::Forward, 8, 0, MF::None)),
              "00 01 10 00 08 00");
    // Pulsate supplies the high nibble E and the duration 7 the low one, giving E7; Backward at
    // speed 1 gives 11 in the same way.
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::Pulsate, 7, LC::White, 10, EM::Backward, 1, 0, MF::None)),
              "00 01 E7 AA 11 00");
}

TEST(StorePortalAction, ConditionsAndMiscFunctionShareByteOne)
{
    // The flags 01 and 02 make 03, and the misc function adds 80, giving 83. Conditions take the
    // low bits, so both values can be read back from one byte.
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd | C::LightEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 0,
                                   MF::SetEngineStatusToSlow)),
              "00 83 00 00 00 00");
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd | C::LightEnd | C::MotionEnd, LP::NoChange, 0, LC::Black, 0,
                                   EM::NoChange, 0, 0, MF::KeepLoopingSound)),
              "00 27 00 00 00 00");
}

TEST(StorePortalAction, ColourWithBrightnessMatchesTheLightStateBytes)
{
    EXPECT_EQ(OnlyStep(P().AddStep(S::NoSound, C::SoundEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 0, MF::None)),
              "00 01 00 00 00 00");
    // The chained result is copied into a new variable, so it remains valid after the temporary
    // action is gone.
    const auto white = P().AddStep(S::NoSound, C::SoundEnd, LP::NoChange, 0, LC::White, 10, EM::NoChange, 0, 0, MF::None);
    EXPECT_EQ(white.Steps()[0][3], static_cast<std::uint8_t>(TavoCommandMessage::LightState::White));
}

TEST(StorePortalAction, LowValuesAbove15CarryIntoTheHighNibble)
{
    EXPECT_EQ(P::Combine(0xDC, 0x0F), 0xDF);
    // The base's low nibble is cleared and the second value added, not ORed: 0x10 + 0x12 = 0x22,
    // where an OR would give 0x12. Callers must keep the low value within 15 to preserve the high
    // nibble.
    EXPECT_EQ(P::Combine(0x1C, 0x12), 0x22);
}

TEST(StorePortalAction, StepsKeepTheirInsertionOrder)
{
    // The differing sound bytes, 15 and 16, show which step came first.
    P action;
    action.AddStep(S::PowerOn, C::SoundEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 1, MF::None)
        .AddStep(S::PowerOff, C::SoundEnd, LP::NoChange, 0, LC::Black, 0, EM::NoChange, 0, 2, MF::None);
    ASSERT_EQ(action.Steps().size(), 2U);
    EXPECT_EQ(action.Steps()[0][0], 15);
    EXPECT_EQ(action.Steps()[1][0], 16);
}

TEST(StorePortalAction, SpecialValuesAndRangesAreRecognised)
{
    for (const LP pattern : {LP::NoChange, LP::Off, LP::MysteryValue}) EXPECT_TRUE(P::IsSpecial(pattern));
    for (const LP pattern : {LP::SlowBlink, LP::SteadyOn, LP::Pulsate}) EXPECT_FALSE(P::IsSpecial(pattern));
    for (const EM mode : {EM::NoChange, EM::Off, EM::BrokenForward, EM::BrokenBackward, EM::Washing}) {
        EXPECT_TRUE(P::IsSpecial(mode));
    }
    for (const EM mode : {EM::Forward, EM::Backward}) EXPECT_FALSE(P::IsSpecial(mode));
    // Both ends of a range count as inside it.
    EXPECT_TRUE(P::IsInRange(P::SPEED_MIN, P::SPEED_MIN, P::SPEED_MAX));
    EXPECT_TRUE(P::IsInRange(P::SPEED_MAX, P::SPEED_MIN, P::SPEED_MAX));
    EXPECT_FALSE(P::IsInRange(0, P::SPEED_MIN, P::SPEED_MAX));
    EXPECT_FALSE(P::IsInRange(11, P::LIGHT_BRIGHTNESS_MIN, P::LIGHT_BRIGHTNESS_MAX));
}

}  // namespace
}  // namespace toytrain::protocol
