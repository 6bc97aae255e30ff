/*
 * Checks with one tick above the cap and one below it that game time grows by at most a third of a
 * second per frame while real time grows in full.
 */
#include "engine/Time.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "testing/Harness.h"

using namespace toytrain::engine;

TEST(Time, GameTimeIsCappedAtAThirdOfASecondPerFrameAndRealTimeIsNot)
{
    toytrain::engine::testing::Harness harness;
    Engine::Tick(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    Engine::Tick(0.25);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f + 0.25f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.25f);
    EXPECT_EQ(Time::frameCount(), 2u);
}
