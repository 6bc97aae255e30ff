/*
 * Checks the mapping from a lever position to a driving direction, a speed step and the position
 * that reverses it at full speed. The first test walks a table of the nine positions and also
 * passes direction and speed through the message builder, so the mapping is pinned down to the
 * byte in the message. The second casts integers that are no position: the getters answer forward
 * and neutral, while the reversal throws.
 */
#include "ui/remotecontrol/LeverStateExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/Errors.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain::remotecontrol;
using Direction = LeverStateExtensions::RemoteControlDirection;
using Speed = LeverStateExtensions::RemoteControlSpeed;

TEST(LeverStateExtensionsTest, EachPositionHasItsDirectionSpeedReversalAndRemoteControlByte)
{
    struct Row {
        LeverState state;
        Direction direction;
        Speed speed;
        LeverState reversed;
        std::uint8_t payload;
    };
    // The payload is the speed step, plus 0x10 for backward: Backward3 gives Speed6, so 0x10 +
    // 0x06 = 0x16. Reversal ignores how far the lever was pushed, so Forward1 goes to Backward4,
    // while Neutral has no opposite and stays.
    const std::vector<Row> rows{
        {LeverState::Forward4, Direction::Forward, Speed::Speed8, LeverState::Backward4, 0x08},
        {LeverState::Forward3, Direction::Forward, Speed::Speed6, LeverState::Backward4, 0x06},
        {LeverState::Forward2, Direction::Forward, Speed::Speed4, LeverState::Backward4, 0x04},
        {LeverState::Forward1, Direction::Forward, Speed::Speed2, LeverState::Backward4, 0x02},
        {LeverState::Neutral, Direction::Forward, Speed::Neutral, LeverState::Neutral, 0x00},
        {LeverState::Backward1, Direction::Backward, Speed::Speed2, LeverState::Forward4, 0x12},
        {LeverState::Backward2, Direction::Backward, Speed::Speed4, LeverState::Forward4, 0x14},
        {LeverState::Backward3, Direction::Backward, Speed::Speed6, LeverState::Forward4, 0x16},
        {LeverState::Backward4, Direction::Backward, Speed::Speed8, LeverState::Forward4, 0x18},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LeverStateExtensions::ToDirection(row.state), row.direction) << ToString(row.state);
        EXPECT_EQ(LeverStateExtensions::ToSpeed(row.state), row.speed) << ToString(row.state);
        EXPECT_EQ(LeverStateExtensions::ReverseAndSetToMax(row.state), row.reversed) << ToString(row.state);
        const auto message = toytrain::protocol::TavoMessageBuilder::CreateRemoteControlMessage(
            LeverStateExtensions::ToDirection(row.state), LeverStateExtensions::ToSpeed(row.state));
        EXPECT_EQ(*message.Payload(), toytrain::common::Bytes{row.payload}) << ToString(row.state);
    }
}

TEST(LeverStateExtensionsTest, AValueOutsideTheLeverStandsStillAndCannotBeReversed)
{
    // Positions run from 0 to 8, so -1 and 9 are the nearest values outside.
    for (int value : {-1, 9, 200}) {
        const auto state = static_cast<LeverState>(value);
        EXPECT_EQ(LeverStateExtensions::ToDirection(state), Direction::Forward);
        EXPECT_EQ(LeverStateExtensions::ToSpeed(state), Speed::Neutral);
        try {
            LeverStateExtensions::ReverseAndSetToMax(state);
            // FAIL returns from the test, so the first value that gets reversed also ends the
            // loop.
            FAIL() << value << " was reversed";
        } catch (const toytrain::common::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "state");
        }
        EXPECT_EQ(ToString(state), std::to_string(value));
    }
}
