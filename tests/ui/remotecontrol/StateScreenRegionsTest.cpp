/*
 * Checks the mapping between a handle position and a lever state in both directions. The default
 * regions need a container size first and the scaling call after it before their positions mean
 * anything; other tests pass a handmade list so that a single rule decides the outcome.
 * Coordinates have their origin in the middle of the lever, with y growing upwards.
 */
#include "ui/remotecontrol/StateScreenRegions.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/Errors.h"

using namespace toytrain::remotecontrol;
using toytrain::engine::Vector2;

namespace {
/// The nine regions of a lever 100 wide and 500 tall, laid out.
StateScreenRegions LaidOutRegions()
{
    StateScreenRegions regions;
    regions.SetContainerSize(100, 500);
    regions.ScaleLeverRegions();
    return regions;
}

// The regions differ in state and y alone, which leaves distance and list order as the deciding
// factors.
LeverStateRegion At(LeverState state, float y) { return LeverStateRegion(state, UiRect{{0, y}, 100, 10}); }
}  // namespace

TEST(StateScreenRegionsTest, ALeverOfFiveHundredIsCutIntoTenUnitsWithTheNeutralRegionTwoUnitsTall)
{
    const auto regions = LaidOutRegions();
    struct Row {
        LeverState state;
        float height;
        float y;
    };
    // 500 divided by ten units gives 50 each. Neutral takes two units and spans -50 to 50, so the
    // centre of Forward1 lies at 50 + 25 = 75 and each further state lies 50 beyond the last. The
    // rows also fix the list order, from Forward4 down to Backward4.
    const std::vector<Row> expected{
        {LeverState::Forward4, 50, 225},   {LeverState::Forward3, 50, 175},   {LeverState::Forward2, 50, 125},
        {LeverState::Forward1, 50, 75},    {LeverState::Neutral, 100, 0},     {LeverState::Backward1, 50, -75},
        {LeverState::Backward2, 50, -125}, {LeverState::Backward3, 50, -175}, {LeverState::Backward4, 50, -225},
    };
    ASSERT_EQ(regions.Regions().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& region = regions.Regions()[i];
        EXPECT_EQ(region.LeverState(), expected[i].state);
        EXPECT_FLOAT_EQ(region.Region().height, expected[i].height) << ToString(expected[i].state);
        EXPECT_FLOAT_EQ(region.Region().position.y, expected[i].y) << ToString(expected[i].state);
    }
}

TEST(StateScreenRegionsTest, TheStateAtAPositionIsTheOneWithTheNearestRegion)
{
    const auto regions = LaidOutRegions();
    struct Case {
        Vector2 handle;
        LeverState state;
    };
    // Distance to a region's centre counts, not its edges. Between Neutral at 0 and Forward1 at 75
    // the border is 37.5, so 37 is still Neutral and 38 is Forward1, although Neutral is drawn up
    // to 50. Positions far beyond the lever end at the outermost state.
    const std::vector<Case> cases{
        {{0, 0}, LeverState::Neutral},      {{0, 37}, LeverState::Neutral},     {{0, 38}, LeverState::Forward1},
        {{0, 140}, LeverState::Forward2},   {{0, 1000}, LeverState::Forward4}, {{0, -160}, LeverState::Backward3},
        {{0, -1000}, LeverState::Backward4}, {{40, 170}, LeverState::Forward3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regions.GetStateForTransformPosition(c.handle), c.state) << c.handle.y;
    }
}

TEST(StateScreenRegionsTest, OfTwoEquallyNearRegionsTheOneEarlierInTheListWins)
{
    // Both centres are 10 away from the handle. The second list swaps the order, which shows that
    // the place in the list decides and not the state.
    const StateScreenRegions regions({At(LeverState::Forward1, 10), At(LeverState::Backward1, -10)});
    EXPECT_EQ(regions.GetStateForTransformPosition({0, 0}), LeverState::Forward1);
    const StateScreenRegions reversed({At(LeverState::Backward1, -10), At(LeverState::Forward1, 10)});
    EXPECT_EQ(reversed.GetStateForTransformPosition({0, 0}), LeverState::Backward1);
}

TEST(StateScreenRegionsTest, AStatesPositionKeepsTheHandlesXAndTakesTheFirstMatchingRegionsY)
{
    // Two regions share the state: y becomes 40 from the first, not 80, and the handle's own -3 is
    // dropped while its x of 12 stays.
    const StateScreenRegions regions({At(LeverState::Forward2, 40), At(LeverState::Forward2, 80)});
    EXPECT_EQ(regions.GetLeverPositionForState(LeverState::Forward2, {12, -3}), (Vector2{12, 40}));
}

TEST(StateScreenRegionsTest, AStateWithoutARegionAndAListWithoutRegionsAreRefused)
{
    const StateScreenRegions regions({At(LeverState::Forward2, 40)});
    try {
        regions.GetLeverPositionForState(LeverState::Backward4, {});
        FAIL() << "no region for Backward4";
    } catch (const toytrain::common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "No region defined for given state.");
    }
    // A default-constructed object brings its nine regions along, so the empty list has to be
    // passed explicitly.
    const StateScreenRegions none(std::vector<LeverStateRegion>{});
    EXPECT_THROW(none.GetStateForTransformPosition({}), toytrain::common::InvalidOperationError);
}
