/*
 * Runs the play screen's remote control against a simulated engine on a virtual radio and checks
 * both ends: what the engine does, and what the lever, read-out and panels show. Drags, taps and
 * light presses travel from the view parts over the link to the engine, while its keys and tags
 * come back through the communicator and move the lever. Nothing advances unless the harness runs
 * frames or time, so expectations follow a run long enough for a write or an animation. Tests that
 * need the engine to answer must first open the connected play screen.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "ui/remotecontrol/IRemoteControlAnimations.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/LightControlPanel.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/navigation/TavoConnectivity.h"

using namespace toytrain;
using namespace toytrain::remotecontrol;
using common::ConnectionState;
using common::LogCapture;
using common::LogLevel;
using link::TavoManager;
using protocol::TavoMessageIdentifier;
using navigation::TavoConnectivity;
using sim::SimulatedTrainEngine;
using LightState = LightControlPanel::LightState;

namespace {
/// The play screen's transitions, recorded.
class RecordedAnimations : public engine::Component, public IRemoteControlAnimations {
public:
    void ShowRemoteControl() override { played.push_back("show"); }
    void HideRemoteControl() override { played.push_back("hide"); }
    // Transitions in the order they were requested. Tests compare the whole list, so a repeated or
    // an unexpected transition fails them too.
    std::vector<std::string> played;
};

constexpr const char* PlayScreen = "InGameScreen";

/// The play screen's remote control wired as its layout wires it: the engine's keys and tags
/// and the light panel's colours go to the communicator's and the speed panel's receivers, and
/// a connection lets the lever take input. The lever is 100 wide and 500 tall, so in view
/// coordinates `Forward2` stands at y 125, `Neutral` at 250 and `Backward4` at 475.
class RemoteControlTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the radio already carries its engine when it
    // is handed to the services and the manager wakes. The scene is only registered here; `Build`
    // runs when a test loads it, and the component pointers stay null until then.
    RemoteControlTest()
    {
        platform::Services::SetBle(radio);
        TavoManager::Instance()->Wake();
        common::Log::SetMinimumLevel(LogLevel::Info);
        engine::SceneManager::RegisterScene(PlayScreen, [this](engine::Scene& scene) { Build(scene); });
    }

    // The fixture keeps plain pointers to the components it adds and does not delete them. The
    // speed panel takes the lever and the read-out, and the remote control takes the speed panel,
    // so they have to be added in this order.
    void Build(engine::Scene& scene)
    {
        auto* connectivity = scene.Add<TavoConnectivity>();
        communicator = scene.Add<InGameCommunicator>();
        animations = scene.Add<RecordedAnimations>();
        lever = scene.Add<Lever>(StateScreenRegions{}, engine::Ease::Linear);
        lever->SetFrameSize(100, 500);
        display = scene.Add<SpeedDisplay>();
        // Linear curves make the animations predictable: half of the time gives half of the
        // distance, which the slide test relies on.
        speedView = scene.Add<SpeedControlView>(lever, display, engine::Ease::Linear, engine::Ease::Linear);
        lights = scene.Add<LightControlPanel>(std::vector<LightButtonViewItem>{
            LightButtonViewItem(LightState::Red), LightButtonViewItem(LightState::Blue)});
        remoteControl = scene.Add<InGameScreenRemoteControl>(speedView);

        communicator->OnTrainKeyPressedEvent().Add(speedView, &SpeedControlView::SetLeverState);
        communicator->OnTrainTagChangeEvent().Add(speedView, &SpeedControlView::SetLeverState);
        lights->OnLightColorButtonPressedEvent().Add(communicator, &InGameCommunicator::SendLightStateToTrain);
        // Only a finished connection matters here; other states return early, because the next
        // line uses the connected train without a null check.
        connectivity->ConnectionStateChanged.Add(this, [this](TavoConnectivity*, ConnectionState state) {
            if (state != ConnectionState::Connected) return;
            auto& received = TavoManager::ConnectedTrain().Get()->MessageReceived;
            // Removing before adding keeps a single subscription when the same train reports the
            // connection again. Otherwise one message would be handled twice.
            received.Remove(communicator, &InGameCommunicator::OnMessageReceived);
            received.Add(communicator, &InGameCommunicator::OnMessageReceived);
            speedView->OnTrainConnected();
        });
    }

    void OpenPlayScreen()
    {
        engine::SceneManager::LoadScene(PlayScreen);
        harness.RunFrames(4);
    }

    /// Opens the play screen with the remote control shown, once the train is connected and
    /// its probe has ended.
    void OpenConnectedPlayScreen()
    {
        OpenPlayScreen();
        // Declared outside the macro, which wraps its statement in a block of its own, because the
        // probe wait below needs the train.
        std::shared_ptr<link::Train> train;
        ASSERT_NO_THROW(train = link::testing::EngineConnection::AwaitConnected(harness));
        ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
        // Showing the control records a "show", so it is the first entry for tests that check the
        // transitions. The log is cleared last, which leaves only messages from the test itself.
        remoteControl->setIsShown(true);
        log.Clear();
    }

    /// Drags the handle (view coordinates) to `y` in two steps, so that the state catches up,
    /// and releases it.
    void DragTo(qreal y)
    {
        // The drag starts at the handle's present height, so calls can follow one another without
        // returning to neutral. 50 is the middle of the 100 wide lever.
        lever->beginDragAt(50, lever->handlePosition().y());
        lever->dragTo(50, y);
        lever->dragTo(50, y);
        lever->endDrag();
    }

    // Counts the commands the engine received whose third byte is the remote control identifier.
    // The size check comes first, so that short writes are passed over and never indexed beyond
    // their end.
    std::size_t SpeedWrites() const
    {
        std::size_t count = 0;
        for (const auto& write : engine->ReceivedWrites()) {
            if (write.kind == sim::ReceivedWrite::Kind::Command && write.bytes.size() > 3 &&
                write.bytes[2] == static_cast<std::uint8_t>(TavoMessageIdentifier::RemoteControl)) {
                ++count;
            }
        }
        return count;
    }

    // The direction is compared only while the engine moves, so the direction given in a row with
    // speed 0 has no effect.
    void ExpectEngineDrives(int speed, SimulatedTrainEngine::Direction direction, const std::string& when)
    {
        EXPECT_EQ(engine->Speed(), speed) << when;
        if (speed != 0) {
            EXPECT_EQ(engine->CurrentDirection(), direction) << when;
        }
    }

    // Members are built from top to bottom: the radio must come before the engine, which is added
    // to it. They are destroyed in reverse, so the harness goes last.
    engine::testing::Harness harness;
    LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    std::shared_ptr<SimulatedTrainEngine> engine = radio->AddEngine();
    InGameCommunicator* communicator = nullptr;
    RecordedAnimations* animations = nullptr;
    Lever* lever = nullptr;
    SpeedDisplay* display = nullptr;
    SpeedControlView* speedView = nullptr;
    LightControlPanel* lights = nullptr;
    InGameScreenRemoteControl* remoteControl = nullptr;
};
}  // namespace

TEST_F(RemoteControlTest, TheLeverDrivesTheEngineAndTheReadOutFollows)
{
    OpenConnectedPlayScreen();
    using Direction = SimulatedTrainEngine::Direction;
    struct Step {
        qreal viewY;
        int engineSpeed;
        Direction direction;
        int shown;
    };
    // The centre is at 250. A handle at 125 is 125 above it and gives speed 4 with 45 shown; 325
    // is 75 below it and gives speed 2 backward with -22 shown. The engine's speed has no sign,
    // while the read-out carries the direction in its sign. The rows share one lever, so the
    // fourth drag crosses neutral from rest and the fifth slows down without changing direction.
    const std::vector<Step> steps{
        {125, 4, Direction::Forward, 45},  {25, 8, Direction::Forward, 99},    {250, 0, Direction::Forward, 0},
        {475, 8, Direction::Backward, -99}, {325, 2, Direction::Backward, -22},
    };
    for (const auto& step : steps) {
        DragTo(step.viewY);
        harness.RunFor(0.5);
        const std::string when = "dragged to " + std::to_string(step.viewY);
        ExpectEngineDrives(step.engineSpeed, step.direction, when);
        EXPECT_EQ(display->speed(), step.shown) << when;
        EXPECT_EQ(lever->handlePosition().y(), step.viewY) << when;
    }
}

TEST_F(RemoteControlTest, ATappedPositionReachesTheEngineWhenTheGlideEnds)
{
    OpenConnectedPlayScreen();
    lever->tapPosition(static_cast<int>(LeverState::Backward2));
    // The glide is still under way after 0.3 seconds, so a speed sent at the moment of the tap
    // would show up here. By 0.8 seconds it has ended and the speed has arrived.
    harness.RunFor(0.3);
    EXPECT_EQ(engine->Speed(), 0);
    harness.RunFor(0.5);
    ExpectEngineDrives(4, SimulatedTrainEngine::Direction::Backward, "after the glide");
    EXPECT_EQ(display->speed(), -45);
}

TEST_F(RemoteControlTest, HidingTheRemoteControlStopsTheEngineAndShowsZero)
{
    OpenConnectedPlayScreen();
    // The engine has to be moving first, or a speed of 0 after hiding would prove nothing.
    speedView->SetLeverState(LeverState::Forward2);
    harness.RunFor(0.3);
    ASSERT_EQ(engine->Speed(), 4);

    // The control is shown at this point, so the toggle hides it.
    remoteControl->toggle();
    harness.RunFor(0.3);
    EXPECT_EQ(engine->Speed(), 0);
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_EQ(display->speed(), 0);
    EXPECT_FALSE(remoteControl->property("isShown").toBool());
    EXPECT_FALSE(remoteControl->property("toggleButtonOpened").toBool());
    EXPECT_EQ(animations->played, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(RemoteControlTest, AStopDuringATapsGlideKeepsTheEngineStopped)
{
    OpenConnectedPlayScreen();
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    // Three ways to stop, one from the app and two from the engine, which have to cancel the glide
    // as well as the present speed.
    const std::vector<Case> cases{
        {"hiding the remote control", [this] { remoteControl->setIsShown(false); }},
        {"the engine's stop key", [this] { engine->PressKey(SimulatedTrainEngine::Key::StopKey); }},
        {"a stop tag", [this] { engine->PassTag(SimulatedTrainEngine::TagChange::StopTag); }},
    };
    for (const auto& c : cases) {
        // The first case leaves the control hidden, so each round shows it again before driving.
        remoteControl->setIsShown(true);
        speedView->SetLeverState(LeverState::Forward1);
        harness.RunFor(0.3);
        ASSERT_EQ(engine->Speed(), 2) << c.name;

        lever->tapPosition(static_cast<int>(LeverState::Forward4));
        // One frame puts the tap's glide in progress when the stop arrives.
        harness.RunFrames(1);
        c.stop();
        ASSERT_TRUE(harness.RunUntil([&] { return lever->CurrentState() == LeverState::Neutral; }, 0.4)) << c.name;
        // Longer than a glide takes, so one that had survived the stop would reach `Forward4` and
        // start the engine again within this time.
        harness.RunFor(1.0);
        EXPECT_EQ(engine->Speed(), 0) << c.name;
        EXPECT_EQ(lever->CurrentState(), LeverState::Neutral) << c.name;
        EXPECT_EQ(display->speed(), 0) << c.name;
    }
}

TEST_F(RemoteControlTest, TheEnginesKeysAndTagsMoveTheLeverAndTheSpeedFollows)
{
    OpenConnectedPlayScreen();
    // The key reaches the lever through the communicator's event, which sets the state on the
    // speed panel. The lever goes to full forward, and the engine's speed of 8 follows from that.
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    harness.RunFor(0.3);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward4);
    ExpectEngineDrives(8, SimulatedTrainEngine::Direction::Forward, "forward key");
    EXPECT_EQ(display->speed(), 99);

    // The tag arrives at `Forward4` and leads to `Backward4`, the same step in the other
    // direction.
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.3);
    EXPECT_EQ(lever->CurrentState(), LeverState::Backward4);
    ExpectEngineDrives(8, SimulatedTrainEngine::Direction::Backward, "reverse tag");
    EXPECT_EQ(lever->handlePosition().y(), 475);
    EXPECT_TRUE(lever->arrowDownGlow());
}

TEST_F(RemoteControlTest, LinkLossSetsLeverAndReadOutToNeutralWithoutSending)
{
    OpenConnectedPlayScreen();
    speedView->SetLeverState(LeverState::Forward2);
    harness.RunFor(0.3);
    // Taken after the forward speed has gone out, so any later difference comes from the silent
    // setter. The link stays up during the test, which means a stray write would reach the engine
    // and be counted.
    const auto sent = SpeedWrites();

    speedView->SetLeverStateWithoutRaisingEvent(LeverState::Neutral);
    harness.RunFor(0.5);
    EXPECT_EQ(SpeedWrites(), sent);
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_EQ(lever->handlePosition().y(), 250);
    EXPECT_EQ(display->speed(), 0);
}

TEST_F(RemoteControlTest, TheLightPanelSwitchesTheEnginesLight)
{
    OpenConnectedPlayScreen();
    struct Step {
        std::function<void()> press;
        std::uint8_t light;
    };
    // The rows build on one another. A colour pressed while the light is off switches it on, and
    // the last toggle brings back blue, so the panel remembers the last colour across an off. The
    // indexes follow the button order given in `Build`: 0 is red and 1 is blue.
    const std::vector<Step> steps{
        {[this] { lights->toggleOnOff(); }, 0},
        {[this] { lights->pressColor(0); }, static_cast<std::uint8_t>(LightState::Red)},
        {[this] { lights->toggleOnOff(); }, 0},
        {[this] { lights->pressColor(1); }, static_cast<std::uint8_t>(LightState::Blue)},
        {[this] { lights->toggleOnOff(); }, 0},
        {[this] { lights->toggleOnOff(); }, static_cast<std::uint8_t>(LightState::Blue)},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].press();
        harness.RunFor(0.3);
        EXPECT_EQ(engine->Light(), steps[i].light) << "step " << i;
    }
}

TEST_F(RemoteControlTest, HidingThePanelMidDragEndsTheDrag)
{
    OpenConnectedPlayScreen();
    lever->beginDragAt(50, 250);
    lever->dragTo(50, 130);
    // The drag has to end within this call, as no frame runs before the checks.
    speedView->hideView();
    EXPECT_FALSE(lever->IsDragging());
    EXPECT_FALSE(speedView->interactable());
    // Drops earlier messages, so a warning found below can only come from the slide or the new
    // drag. A drag left open by hiding would be reported when the next one begins.
    log.Clear();
    harness.RunFor(0.6);
    EXPECT_FALSE(speedView->active());
    lever->beginDragAt(50, 250);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Did not correctly cleanup previous drag."));
}

TEST_F(RemoteControlTest, ThePanelIsShownWhenItWakesAndSlidesOutAndInInHalfASecond)
{
    OpenPlayScreen();
    EXPECT_TRUE(speedView->active());
    EXPECT_TRUE(speedView->interactable());
    EXPECT_EQ(speedView->panelX(), 0);

    // Hiding and showing are not symmetrical. Input is blocked as soon as the panel starts to
    // leave but returns only once it has fully arrived, and the panel is active during both
    // slides.
    speedView->toggleVisibility();
    EXPECT_FALSE(speedView->interactable()) << "input is blocked at once";
    harness.RunFor(0.25);
    EXPECT_TRUE(speedView->active()) << "it stays while it slides out";
    EXPECT_NEAR(speedView->panelX(), 440, 10);
    harness.RunFor(0.25);
    EXPECT_FALSE(speedView->active());
    EXPECT_EQ(speedView->panelX(), SpeedControlView::PanelHiddenX);
    EXPECT_EQ(speedView->vignetteAlpha(), 0);

    speedView->toggleVisibility();
    EXPECT_TRUE(speedView->active());
    EXPECT_FALSE(speedView->interactable());
    harness.RunFor(0.25);
    // Read by property name, as a view binding would, so a renamed property fails here. Halfway
    // in, the vignette has half of its 0.65, which is 0.325.
    EXPECT_NEAR(speedView->property("panelX").toReal(), 440, 10);
    EXPECT_NEAR(speedView->property("vignetteAlpha").toReal(), 0.65 * 0.5, 0.02);
    harness.RunFor(0.25);
    EXPECT_TRUE(speedView->interactable());
    EXPECT_EQ(speedView->panelX(), 0);
    EXPECT_FLOAT_EQ(speedView->vignetteAlpha(), 0.65f);
}

TEST_F(RemoteControlTest, TheLeverIsPutOnItsStateOnceTheRemoteControlStarts)
{
    // No connection is awaited: the lever's resting place and the first toggle must work without a
    // train.
    OpenPlayScreen();
    EXPECT_EQ(lever->handlePosition(), QPointF(50, 250));
    EXPECT_FALSE(lever->arrowUpGlow());
    EXPECT_FALSE(lever->arrowDownGlow());
    EXPECT_EQ(Lever::AnimationCurve(), engine::Ease::Linear);
    EXPECT_FALSE(remoteControl->isShown());
    EXPECT_FALSE(remoteControl->toggleButtonOpened());
    // The list holds a single "show", so starting up hidden did not play a "hide" of its own.
    remoteControl->toggle();
    EXPECT_TRUE(remoteControl->toggleButtonOpened());
    EXPECT_EQ(animations->played, std::vector<std::string>{"show"});
}
