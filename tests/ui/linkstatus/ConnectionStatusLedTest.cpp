/*
 * Puts a status lamp in a scene of its own, feeds it connection states and reads its look back
 * after stretches of harness time. The fixture loads the scene and runs a frame first, so each
 * test starts with a live lamp. The tests cover the steady colours, the rhythm of the blinking and
 * the rule that a new state ends the blinker of the old one.
 */
#include "ui/linkstatus/ConnectionStatusLed.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "testing/Harness.h"

using toytrain::common::ConnectionState;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::linkstatus::ConnectionStatusLed;
using Look = ConnectionStatusLed::Look;

namespace {
class ConnectionStatusLedTest : public ::testing::Test {
protected:
    ConnectionStatusLedTest()
    {
        // The factory must have run before the connect below, which needs a non-null lamp; look
        // changes before that point are therefore not counted.
        SceneManager::RegisterScene("Lamp", [this](toytrain::engine::Scene& scene) { lamp = scene.Add<ConnectionStatusLed>(); });
        SceneManager::LoadScene("Lamp");
        harness.RunFrames(1);
        QObject::connect(lamp, &ConnectionStatusLed::lookChanged, [this] { ++lookChanges; });
    }

    Harness harness;
    ConnectionStatusLed* lamp = nullptr;
    int lookChanges = 0;
};
}  // namespace

TEST_F(ConnectionStatusLedTest, StartsRedForDisconnected)
{
    EXPECT_EQ(lamp->CurrentState(), ConnectionState::Disconnected);
    EXPECT_EQ(lamp->colour(), "red");
}

TEST_F(ConnectionStatusLedTest, ConnectingBlinksWhiteThenGreenEveryHalfSecond)
{
    lamp->SetState(ConnectionState::Connecting);
    EXPECT_EQ(lamp->colour(), "white");
    harness.RunFor(0.25);
    EXPECT_EQ(lamp->CurrentLook(), Look::White);
    harness.RunFor(0.5);
    EXPECT_EQ(lamp->CurrentLook(), Look::Green) << "at 0.75 s";
    harness.RunFor(0.5);
    EXPECT_EQ(lamp->CurrentLook(), Look::White) << "at 1.25 s";
    EXPECT_EQ(lamp->state(), static_cast<int>(ConnectionState::Connecting));
    // The three changes are red to white at once, white to green at 0.5 s and green to white at
    // 1.0 s; the next would come at 1.5 s.
    EXPECT_EQ(lookChanges, 3);
}

TEST_F(ConnectionStatusLedTest, ConnectedOrDisconnectedStopsTheBlinkingAndHoldsItsColour)
{
    for (auto [state, colour] : {std::pair{ConnectionState::Connected, "green"}, std::pair{ConnectionState::Disconnected, "red"}}) {
        lamp->SetState(ConnectionState::Connecting);
        harness.RunFor(0.25);
        lamp->SetState(state);
        EXPECT_EQ(lamp->colour(), colour);
        harness.RunFor(2.0);
        EXPECT_EQ(lamp->colour(), colour) << "no blinker is left";
        EXPECT_EQ(lamp->Runner().RunningCount(), 0u);
    }
}

TEST_F(ConnectionStatusLedTest, ASecondConnectingRestartsTheBlinkingInsteadOfAddingASecondBlinker)
{
    lamp->SetState(ConnectionState::Connecting);
    harness.RunFor(0.25);
    lamp->SetState(ConnectionState::Connecting);
    EXPECT_EQ(lamp->Runner().RunningCount(), 1u);
    // This is 0.6 s after the first call but only 0.35 s after the second, so the lamp is still in
    // its first white half second.
    harness.RunFor(0.35);
    EXPECT_EQ(lamp->CurrentLook(), Look::White) << "at 0.6 s the first blinker would have shown green";
    harness.RunFor(0.25);
    EXPECT_EQ(lamp->CurrentLook(), Look::Green) << "0.6 s after the second Connecting";
}
