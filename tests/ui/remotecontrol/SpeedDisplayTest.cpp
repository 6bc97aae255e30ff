/*
 * Feeds lever states to one display object and compares what it exposes for the view: a signed
 * speed, two digits and two arrow flags. The first test reads these by name as Qt properties, the
 * second through the getters. Digits carry the magnitude and the arrows carry the sign, so -45
 * reads as 4 and 5 with the down arrow.
 */
#include "ui/remotecontrol/SpeedDisplay.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <vector>

#include "common/Log.h"

using namespace toytrain::remotecontrol;
using toytrain::common::LogCapture;
using toytrain::common::LogLevel;

TEST(SpeedDisplayTest, EachLeverStateShowsItsSpeedAsTwoDigitsWithTheArrowOfItsDirection)
{
    struct Row {
        LeverState state;
        int speed;
        int tens;
        int ones;
        bool up;
        bool down;
    };
    const std::vector<Row> table{
        {LeverState::Forward4, 99, 9, 9, true, false},    {LeverState::Forward3, 76, 7, 6, true, false},
        {LeverState::Forward2, 45, 4, 5, true, false},    {LeverState::Forward1, 22, 2, 2, true, false},
        {LeverState::Neutral, 0, 0, 0, false, false},     {LeverState::Backward1, -22, 2, 2, false, true},
        {LeverState::Backward2, -45, 4, 5, false, true},  {LeverState::Backward3, -76, 7, 6, false, true},
        {LeverState::Backward4, -99, 9, 9, false, true},
    };
    SpeedDisplay display;
    int changes = 0;
    QObject::connect(&display, &SpeedDisplay::displayChanged, [&] { ++changes; });
    for (const auto& row : table) {
        // The same display goes through the whole table, so each row also proves that the arrow
        // and digits of the row before are replaced.
        display.UpdateDisplay(row.state);
        EXPECT_EQ(display.property("speed").toInt(), row.speed) << ToString(row.state);
        EXPECT_EQ(display.property("tensDigit").toInt(), row.tens) << ToString(row.state);
        EXPECT_EQ(display.property("onesDigit").toInt(), row.ones) << ToString(row.state);
        EXPECT_EQ(display.property("arrowUp").toBool(), row.up) << ToString(row.state);
        EXPECT_EQ(display.property("arrowDown").toBool(), row.down) << ToString(row.state);
    }
    // Neighbouring rows differ in state, and each update may raise one signal for the whole
    // display, not one per property: nine rows, nine signals.
    EXPECT_EQ(changes, static_cast<int>(table.size()));
}

TEST(SpeedDisplayTest, AValueOutsideTheLeverIsLoggedAndShowsZero)
{
    LogCapture log;
    SpeedDisplay display;
    // A non-zero speed comes first, so the zeros below are the result of the invalid value and not
    // what the display started with.
    display.UpdateDisplay(LeverState::Forward3);
    display.UpdateDisplay(static_cast<LeverState>(9));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown enum value for enum 'LeverState'."));
    EXPECT_EQ(display.speed(), 0);
    EXPECT_EQ(display.tensDigit(), 0);
    EXPECT_FALSE(display.arrowUp());
    EXPECT_FALSE(display.arrowDown());
}
