#include <gtest/gtest.h>

#include <numbers>

#include "app/panel/TrackGeometry.h"

namespace toytrain::app {
namespace {

// 400 × 200 with 10 free all round: a radius of 90 and straights of 200, from x 10 to 390.
TEST(TrackGeometry, RunsAlongTheBottomUpTheRightBendBackAlongTheTopAndDownTheLeftBend)
{
    const TrackGeometry track(400, 200, 10);
    ASSERT_DOUBLE_EQ(track.Radius(), 90);
    ASSERT_DOUBLE_EQ(track.StraightLength(), 200);
    const double perimeter = 400 + 2 * std::numbers::pi * 90;
    ASSERT_DOUBLE_EQ(track.Perimeter(), perimeter);
    const double bend = std::numbers::pi * 90;
    const struct {
        double metres;
        double x, y, angle;
    } cases[] = {
        {0, 100, 190, 0},                      // the start, heading right
        {100, 200, 190, 0},                    // halfway along the bottom
        {200 + bend / 2, 390, 100, -90},       // the right end, heading up
        {200 + bend + 100, 200, 10, -180},     // halfway along the top, heading left
        {400 + bend * 1.5, 10, 100, -270},     // the left end, heading down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        const auto point = track.At(c.metres / perimeter);
        EXPECT_NEAR(point.x, c.x, 1e-9);
        EXPECT_NEAR(point.y, c.y, 1e-9);
        EXPECT_NEAR(point.angle, c.angle, 1e-9);
    }
}

TEST(TrackGeometry, WholeLapsAndNegativeFractionsLandOnTheSameLoop)
{
    const TrackGeometry track(400, 200, 10);
    for (const double fraction : {0.1, 0.37, 0.8}) {
        for (const double laps : {-2.0, -1.0, 1.0, 3.0}) {
            EXPECT_NEAR(track.At(fraction + laps).x, track.At(fraction).x, 1e-6);
            EXPECT_NEAR(track.At(fraction + laps).y, track.At(fraction).y, 1e-6);
        }
    }
}

TEST(TrackGeometry, ATallOrEmptyDrawingGetsACircleOrAPoint)
{
    const TrackGeometry tall(100, 300, 0);
    EXPECT_DOUBLE_EQ(tall.Radius(), 50);
    EXPECT_DOUBLE_EQ(tall.StraightLength(), 0);
    EXPECT_NEAR(tall.At(0).x, 50, 1e-9);
    EXPECT_NEAR(tall.At(0).y, 200, 1e-9) << "centred vertically";

    const TrackGeometry empty(10, 10, 20);
    EXPECT_DOUBLE_EQ(empty.Perimeter(), 0);
    EXPECT_DOUBLE_EQ(empty.At(0.5).x, 20);
}

}  // namespace
}  // namespace toytrain::app
