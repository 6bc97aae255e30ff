/*
 * Checks a delay whose length changes from sample to sample, first as a bare function of the index
 * and then inside the effect. The index tests establish the delay's range and that both taps stay
 * inside the buffer, which the effect relies on when it reads them. The click, loud and over-long
 * takes then check gains, clamping and the length limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/effects/TimeVaryingDelayEffect.h"
#include "common/Log.h"

namespace toytrain::effects {
namespace {

TEST(TimeVaryingDelayEffectTest, TheDelayWobblesFromSixUpToEighteenAndDownToMinusSix)
{
    EXPECT_EQ(TimeVaryingDelayEffect::DelaySamplesAt(0), 6);
    EXPECT_EQ(TimeVaryingDelayEffect::DelaySamplesAt(1500), 18);
    EXPECT_EQ(TimeVaryingDelayEffect::DelaySamplesAt(4500), -6);
    int lowest = 0, highest = 0;
    // The sweep covers the whole buffer, so no index goes beyond the extremes of 12 either side of
    // 6.
    for (int i = 0; i < TimeVaryingDelayEffect::MAX_TOTAL_SAMPLES; ++i) {
        lowest = std::min(lowest, TimeVaryingDelayEffect::DelaySamplesAt(i));
        highest = std::max(highest, TimeVaryingDelayEffect::DelaySamplesAt(i));
    }
    EXPECT_EQ(lowest, -6);
    EXPECT_EQ(highest, 18);
}

TEST(TimeVaryingDelayEffectTest, TheDelayedReadsNeverLeaveTheBuffer)
{
    const int last = TimeVaryingDelayEffect::MAX_TOTAL_SAMPLES - 1;
    for (int i = 0; i <= last; ++i) {
        const int delay = TimeVaryingDelayEffect::DelaySamplesAt(i);
        // Early samples have no older tap yet: at index 0 the delay is 6 and the tap would be at
        // -7. A negative delay reads ahead instead, up to 6 samples, so the upper bound matters as
        // well.
        if (i < delay + 1) continue;
        ASSERT_LE(i - delay, last) << i;
        ASSERT_GE(i - delay - 1, 0) << i;
    }
}

TEST(TimeVaryingDelayEffectTest, AClickComesBackAsTheMeanOfTwoTapsPlusTheFedBackOutput)
{
    std::vector<float> click(12000, 0.0f);
    click[0] = 1.0f;
    TimeVaryingDelayEffect effect;

    const auto output = effect.Apply(click);

    EXPECT_FLOAT_EQ(output[0], 0.55f);
    // Neither tap reaches back to the click before index 7.
    for (int i = 1; i < 7; ++i) EXPECT_EQ(output[static_cast<std::size_t>(i)], 0.0f) << i;
    // At i = 7 the delay is 6: the taps 6 and 7 back hold 0 and the click, the output 7 back 0.55.
    EXPECT_FLOAT_EQ(output[7], 0.5f * (1.0f - 0.55f) + 0.5f * 0.55f * 0.3f);
    // The delay left behind belongs to the buffer's last index, not to the take's 12000 samples,
    // so the effect runs over the full buffer whatever the input length.
    EXPECT_EQ(effect.delaySamples, TimeVaryingDelayEffect::DelaySamplesAt(TimeVaryingDelayEffect::MAX_TOTAL_SAMPLES - 1));
}

TEST(TimeVaryingDelayEffectTest, ALoudTakeStaysWithinPlusMinusOne)
{
    std::vector<float> loud(50000);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 7) % 2 == 0 ? 1.0f : -1.0f;

    for (float sample : TimeVaryingDelayEffect().Apply(loud)) ASSERT_LE(std::fabs(sample), 1.0f);
}

TEST(TimeVaryingDelayEffectTest, AnOverLongTakeIsLoggedAndItsExcessDropped)
{
    common::LogCapture log;

    const auto output = TimeVaryingDelayEffect().Apply(std::vector<float>(102001, 0.5f));

    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "Input data was longer than what TimeVaryingDelayEffect can handle (102001 > 102000), "
                             "all excess data will be lost."));
    EXPECT_EQ(output.size(), 101999u);
}

}  // namespace
}  // namespace toytrain::effects
