/*
 * Runs a click, a full-scale square wave and an over-long take through the echo effect. The click
 * reveals the gains one echo at a time, the square wave drives the sum beyond full scale, and the
 * long take shows the length limit. The output lengths include the silence cut at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/effects/EchoEffect.h"
#include "common/Log.h"

namespace toytrain::effects {
namespace {

TEST(EchoEffectTest, AClickEchoesEvery4800SamplesAQuarterAsLoudUntilItFallsBelowTheThreshold)
{
    std::vector<float> click(12000, 0.0f);
    click[0] = 1.0f;

    const auto output = EchoEffect().Apply(click);

    EXPECT_FLOAT_EQ(output[0], 0.95f);
    // The first echo adds the delayed input at 0.05 and the fed-back output at 0.25: 0.05 + 0.2375
    // = 0.2875. Later echoes have the feedback alone.
    const float first = (1.0f - 0.95f) + 0.25f * 0.95f;
    EXPECT_FLOAT_EQ(output[4800], first);
    EXPECT_FLOAT_EQ(output[2 * 4800], first * 0.25f);
    EXPECT_FLOAT_EQ(output[3 * 4800], first * 0.25f * 0.25f);
    EXPECT_EQ(output[4799], 0.0f);
    // The echo at 4 x 4800 is the last one above 0.0025 and is cut off with everything after it.
    EXPECT_EQ(output.size(), 4u * 4800u);
}

TEST(EchoEffectTest, TheOutputIsClampedToPlusMinusOne)
{
    std::vector<float> loud(30000);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = i % 2 == 0 ? 1.0f : -1.0f;

    const auto output = EchoEffect().Apply(loud);

    for (float sample : output) ASSERT_LE(std::fabs(sample), 1.0f);
    // Unclamped this would be 0.95 + 0.05 + 0.2375 = 1.2375.
    EXPECT_EQ(output[4800], 1.0f);
}

TEST(EchoEffectTest, AnOverLongTakeIsLoggedAndItsExcessDropped)
{
    common::LogCapture log;
    const std::vector<float> tooLong(102010, 0.5f);

    const auto output = EchoEffect().Apply(tooLong);

    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "Input data was longer than what EchoEffect can handle (102010 > 102000), all excess "
                             "data will be lost."));
    // 102000 samples are kept, and the cut then drops the last loud one.
    EXPECT_EQ(output.size(), 101999u);
}

}  // namespace
}  // namespace toytrain::effects
