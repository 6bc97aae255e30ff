/*
 * Moves the lever of the remote control by taps and drags and compares the lever's state, the
 * speed shown and the speed the simulated engine has taken. The tests first open the play screen
 * and show the remote control, which also fills the pointers they use. They then disturb the run
 * with a lost link, a hidden panel, faulty answers or a message pause, and let the harness run
 * frames or seconds before they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayScreenTestBed.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "sim/EngineFaults.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinSelection.h"

using namespace toytrain;
using link::TavoManager;
using navigation::Scene;
using remotecontrol::InGameCommunicator;
using remotecontrol::LeverState;
using remotecontrol::SpeedControlView;
using remotecontrol::SpeedDisplay;

namespace {
/// The play screen's remote control against the simulated engine. The lever's view is 100 wide
/// and 500 tall, so `Forward2` stands at y 125 and `Neutral` at 250.
class PlayScreenRemoteControlTest : public screens::testing::PlayScreenTest {
protected:
    void PlayWithRemoteControl()
    {
        // The order matters: Play finds the header and the lever, which the next two calls use.
        Play();
        ShowRemoteControl();
        // The y positions in the drags and checks hold for this size, so it has to be set before
        // the first of them.
        lever->SetFrameSize(100, 500);
        speedPanel = Find<SpeedControlView>();
        display = Find<SpeedDisplay>();
        communicator = Find<InGameCommunicator>();
    }

    /// Begins a drag at neutral and moves it to `Forward2`, where the state follows.
    void DragToForward2()
    {
        lever->beginDragAt(50, 250);
        // The same point is sent three times with a frame after each, and the state is checked
        // after the last.
        for (int step = 0; step < 3; ++step) {
            lever->dragTo(50, 125);
            harness.RunFrames(1);
        }
        ASSERT_EQ(lever->CurrentState(), LeverState::Forward2);
    }

    /// What the lever shows and what the engine does agree on a stop.
    void ExpectStoppedAndShownStopped(const std::string& when)
    {
        EXPECT_EQ(lever->CurrentState(), LeverState::Neutral) << when;
        EXPECT_EQ(lever->handlePosition().y(), 250) << when;
        EXPECT_EQ(display->speed(), 0) << when;
        EXPECT_EQ(engine->Speed(), 0) << when;
    }

    SpeedControlView* speedPanel = nullptr;
    SpeedDisplay* display = nullptr;
    InGameCommunicator* communicator = nullptr;
};
}  // namespace

TEST_F(PlayScreenRemoteControlTest, WhileTheLinkIsDownTheLeverStaysAtNeutralAndAfterTheReconnectionItDrivesAgain)
{
    PlayWithRemoteControl();
    engine::Engine::SetApplicationPaused(true);
    ASSERT_TRUE(harness.RunUntil([] { return !TavoManager::IsTrainConnected(); }, 2.0));
    EXPECT_TRUE(lever->inputBlocked());
    // The second that follows gives a speed command time to reach the engine, had the blocked
    // lever sent one.
    lever->tapPosition(static_cast<int>(LeverState::Forward2));
    harness.RunFor(1.0);
    ExpectStoppedAndShownStopped("a tap without a train");

    engine::Engine::SetApplicationPaused(false);
    std::shared_ptr<link::Train> train;
    ASSERT_NO_THROW(train = link::testing::EngineConnection::AwaitConnected(harness, link::testing::ConnectThrough::Manager,
                                                                    link::testing::EngineConnection::ReconnectsWithinSeconds));
    ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
    harness.RunFor(1.0);
    // The tap made while the input was blocked must not be carried out late, once the link is
    // back.
    ExpectStoppedAndShownStopped("after the reconnection");

    EXPECT_FALSE(lever->inputBlocked());
    lever->tapPosition(static_cast<int>(LeverState::Forward2));
    // The engine and the display count on different scales: Forward2 is 4 on the engine and 45 on
    // the display.
    EXPECT_TRUE(harness.RunUntil([&] { return engine->Speed() == 4; }, 1.0));
    EXPECT_EQ(display->speed(), 45);
}

TEST_F(PlayScreenRemoteControlTest, ADragHeldWhenTheLinkDropsEndsAndTheLeverStaysAtNeutralBehindTheDialog)
{
    PlayWithRemoteControl();
    DragToForward2();
    ASSERT_TRUE(harness.RunUntil([&] { return engine->Speed() == 4; }, 1.0));
    // Counted once the engine runs, so the drag's own commands are included and an equal count at
    // the end means that nothing more was sent.
    const auto writes = SpeedWrites();

    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::EngineError); }, 2.0));
    EXPECT_FALSE(lever->IsDragging());
    // These moves belong to a drag that has already ended, so even y 25, far above Forward2, must
    // leave the handle at 250.
    for (const qreal y : {200.0, 125.0, 25.0, 25.0}) {
        lever->dragTo(50, y);
        harness.RunFrames(1);
    }
    lever->endDrag();
    harness.RunFor(0.5);
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_EQ(lever->handlePosition().y(), 250);
    EXPECT_EQ(display->speed(), 0);
    EXPECT_EQ(SpeedWrites(), writes);
}

TEST_F(PlayScreenRemoteControlTest, HidingTheRemoteControlDuringADragEndsItAndTheEngineStaysStopped)
{
    PlayWithRemoteControl();
    DragToForward2();
    ASSERT_TRUE(harness.RunUntil([&] { return engine->Speed() == 4; }, 1.0));

    remoteControl->setIsShown(false);
    EXPECT_FALSE(lever->IsDragging());
    // The finger goes on moving, then lets go.
    for (const qreal y : {200.0, 125.0, 25.0, 25.0}) {
        lever->dragTo(50, y);
        harness.RunFrames(1);
    }
    lever->endDrag();
    // The link is still up here, so the engine itself has to stop, not just the lever and the
    // display.
    harness.RunFor(1.0);
    ExpectStoppedAndShownStopped("after the hide");
}

TEST_F(PlayScreenRemoteControlTest, AStopAfterASkinTapReachesTheEngineAtOnceWhateverTheEngineAnswers)
{
    struct Case {
        const char* name;
        std::function<void(sim::EngineFaults&)> fault;
    };
    const std::vector<Case> cases{
        {"the engine does not answer", [](sim::EngineFaults& faults) { faults.answerNothing = true; }},
        {"the engine answers 3 s late", [](sim::EngineFaults& faults) { faults.answerDelaySeconds = 3.0; }},
    };
    PlayWithRemoteControl();
    auto* skinButtons = Find<soundselection::SoundSkinSelection>()->skinButtons();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        DriveForward();
        // Set after the engine runs, so the fault bears on the skin change and the stop but not on
        // starting.
        cases[i].fault(engine->faults);
        skinButtons->Button(static_cast<int>(i) + 1).tap();
        harness.RunFrames(2);
        lever->tapPosition(static_cast<int>(LeverState::Neutral));
        const double tappedAt = engine::Time::realtimeAsDouble();
        // The limit is far above the time allowed below, so a stop that comes late still reaches
        // the next check, which reports how long it took.
        ASSERT_TRUE(harness.RunUntil([&] { return engine->Speed() == 0; }, 25.0));
        EXPECT_LT(engine::Time::realtimeAsDouble() - tappedAt, 0.7) << "the lever's glide and no more";
        EXPECT_EQ(display->speed(), 0);
        engine->faults = {};
        // The sound change's waits end before the next case.
        harness.RunFor(25.0);
    }
}

TEST_F(PlayScreenRemoteControlTest, WhileAnUploadsPauseHoldsSpeedChangesTheLeverShowsTheTrainBusyAndItsLatestPositionGoesOutAfter)
{
    PlayWithRemoteControl();
    EXPECT_FALSE(speedPanel->trainBusy());
    const double start = engine::Time::realtimeAsDouble();
    // The pause is asked of the communicator directly; no upload runs in this test.
    communicator->DelayFollowingMessagesBy(3.0f);
    harness.RunFrames(2);
    EXPECT_TRUE(speedPanel->trainBusy());

    lever->tapPosition(static_cast<int>(LeverState::Forward3));
    // One second into the pause the two must differ: the display already shows 76 for Forward3
    // while the engine is still at 0.
    harness.RunFor(1.0);
    EXPECT_EQ(display->speed(), 76) << "the lever shows where it stands";
    EXPECT_EQ(engine->Speed(), 0) << "the engine plays its new sound";
    EXPECT_TRUE(speedPanel->trainBusy());

    // About two of the three seconds are left at this point, so the limit leaves roughly one
    // second for the command to arrive.
    ASSERT_TRUE(harness.RunUntil([&] { return engine->Speed() == 6; }, 3.0));
    EXPECT_GE(engine::Time::realtimeAsDouble() - start, 3.0);
    EXPECT_FALSE(speedPanel->trainBusy());
}
