/*
 * Decodes six-byte steps and compares the sentence and the durations read from them. Steps are
 * built straight from their bytes, without engine or radio, so a failure here points at the
 * decoding.
 */
#include "sim/ActionStep.h"

#include <gtest/gtest.h>

namespace toytrain::sim {
namespace {

TEST(ActionStep, ReadsItsSixBytesAndDescribesThemInTheProgramsTerms)
{
    struct Case {
        ActionStep::Bytes bytes;
        const char* description;
    };
    // The bytes are sound, flags, light, colour, motion and duration. In the flags, 01, 02 and 04
    // wait for the end of sound, light and motion, 20 loops the sound, and 40 and 80 set Broken
    // and Slow; 67 is therefore all three waits, a loop and Broken. Light 3F splits into pattern 3
    // and duration 15.
    const Case cases[] = {
        {{0x99, 0x04, 0x3F, 0x6A, 0x08, 0x1E}, "sound 153, light QuickBlink Blue 10 for 15, Forward 8 for 30, next on MotionEnd"},
        {{0xEF, 0x04, 0xDF, 0xAA, 0x03, 0x23}, "sound stopped, light SteadyOn White 10 for 15, Forward 3 for 35, next on MotionEnd"},
        {{0x15, 0x03, 0x91, 0x3A, 0x0F, 0x01}, "sound 21, light ShortFadeOut Red 10 for 1, Off for 1, next on SoundEnd+LightEnd"},
        {{0x8D, 0x01, 0xEF, 0x61, 0x40, 0x01}, "sound 141, light Pulsate Blue 1 for 15, Washing for 1, next on SoundEnd"},
        {{0x19, 0x84, 0x3F, 0x3A, 0x15, 0x46},
         "sound 25, light QuickBlink Red 10 for 15, Backward 5 for 70, next on MotionEnd, status Slow"},
        {{0x87, 0x01, 0x01, 0x3A, 0x18, 0x01}, "sound 135, light MysteryValue Red 10, Backward 8 for 1, next on SoundEnd"},
        {{0x00, 0x67, 0x00, 0x0A, 0x00, 0x01},
         "sound kept, light kept, motion kept for 1, next on SoundEnd+LightEnd+MotionEnd, sound loops, status Broken"},
        {{0xEF, 0x00, 0x0F, 0x00, 0x30, 0x05}, "sound stopped, light Off, BrokenBackward for 5, next at once"},
        {{0x00, 0x00, 0x05, 0xF3, 0x1B, 0x00}, "sound kept, light kept, motion kept for 0, next at once"},
    };
    for (const auto& c : cases) EXPECT_EQ(ActionStep(c.bytes).Describe(), c.description);
}

TEST(ActionStep, DurationsAreTenthsOfASecondForMotionAndQuartersForTheLight)
{
    // Flags 06 combine the light wait (02) with the motion wait (04). The low half of 3F gives 15
    // quarters, 3.75 s.
    const ActionStep step({0x00, 0x06, 0x3F, 0x6A, 0x08, 35});
    EXPECT_DOUBLE_EQ(step.MotionSeconds(), 3.5);
    EXPECT_DOUBLE_EQ(step.LightSeconds(), 3.75);
    EXPECT_TRUE(step.WaitsFor(ActionStep::LightEnd));
    EXPECT_TRUE(step.WaitsFor(ActionStep::MotionEnd));
    EXPECT_FALSE(step.WaitsFor(ActionStep::SoundEnd));
    EXPECT_DOUBLE_EQ(ActionStep({0x00, 0x02, 0x01, 0x3A, 0x08, 35}).LightSeconds(), 0.0) << "special patterns";
}

}  // namespace
}  // namespace toytrain::sim
