/*
 * Opens a play screen built around the link state and checks how it follows the connection of a
 * simulated engine on a virtual radio. A test usually connects the train first, sets the pending
 * action, which outlives any one scene, and then opens the screen. The link state is expected to
 * run that action once a train is connected, to attach the communicator to the train, and to undo
 * the attachment when the link or the screen goes. The fixture collects the resulting key events,
 * link losses and confirmed resets.
 */
#include "ui/remotecontrol/InGameCommunicationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioInitializer.h"
#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/Services.h"
#include "sim/EngineCodec.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoManager.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/navigation/TavoConnectivity.h"

using namespace toytrain;
using namespace toytrain::remotecontrol;
using common::ConnectionState;
using common::TrainConnectAction;
using link::TavoManager;
using protocol::TavoMessageIdentifier;
using navigation::TavoConnectivity;
using sim::SimulatedTrainEngine;

namespace {
constexpr const char* PlayScreen = "PlayScreenLinkState";
constexpr std::uint8_t FactoryResetRequest = static_cast<std::uint8_t>(TavoMessageIdentifier::FactoryResetRequest);

/// The play screen's link state with the components it ties together, on a train the loading
/// screen has already connected. The connectivity starts before the link state, or after it.
class InGameCommunicationStateTest : public ::testing::Test {
protected:
    InGameCommunicationStateTest()
    {
        // The manager wakes with the simulated radio already in place.
        platform::Services::SetBle(radio);
        TavoManager::Instance()->Wake();
        // The error sound is a silent clip under the name that ErrorSounds() counts, so a test can
        // tell that it was played.
        harness.AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f)};
        audio::AudioInitializer::InitializeAudio();
        // An empty scene; loading it is how a test makes the play screen go away.
        engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(PlayScreen, [this](engine::Scene& scene) {
            scene.Add<localisation::InternationalizationManager>();
            communicator = scene.Add<InGameCommunicator>();
            view = scene.Add<contentupdate::TrainUpdateView>();
            resetResult = scene.Add<FactoryResetResultView>();
            connectivity = scene.Add<TavoConnectivity>();
            // A disabled component does not start until it is enabled.
            connectivity->SetEnabled(connectivityFirst);
            // The link state is added last because it is given the pointers of the components
            // created above.
            state = scene.Add<InGameCommunicationState>(communicator, view, connectivity, resetResult);
            communicator->OnTrainKeyPressedEvent().Add(this, [this](LeverState s) { keyEvents.push_back(s); });
            state->LinkLost.Add(this, [this] { ++linkLosses; });
            state->FactoryResetConfirmed.Add(this, [this] { ++resetsConfirmed; });
        });
    }

    /// Connects the train as the loading screen does and waits for its probe.
    void ConnectTrain()
    {
        ASSERT_NO_THROW(train = link::testing::EngineConnection::ConnectAndProbe(harness));
    }

    // Opens the screen in either start order. The first two frames run with the connectivity as
    // the factory left it; if that was disabled, the link state starts alone and the connectivity
    // follows when it is enabled here. English is set at the end, as the headlines are compared as
    // English text.
    void OpenPlayScreen()
    {
        engine::SceneManager::LoadScene(PlayScreen);
        harness.RunFrames(2);
        connectivity->SetEnabled(true);
        harness.RunFrames(2);
        localisation::InternationalizationManager::SetLanguage("en");
    }

    /// The engine's forward key reaches the communicator exactly once.
    void ExpectCommunicatorHearsTheTrainOnce()
    {
        // Clearing first makes the comparison exact: a communicator attached twice would give two
        // entries, a detached one none.
        keyEvents.clear();
        engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
        harness.RunFrames(3);
        EXPECT_EQ(keyEvents, std::vector<LeverState>{LeverState::Forward4});
    }

    int ErrorSounds() { return harness.AudioOutput().TimesPlayed("sound_error"); }

    engine::testing::Harness harness;
    common::LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    // Uses radio in its initialiser, so it has to stay declared after it.
    std::shared_ptr<SimulatedTrainEngine> engine = radio->AddEngine();
    // Set by ConnectTrain() and null until then.
    std::shared_ptr<link::Train> train;
    // Read when the scene factory runs, so a test has to set it before OpenPlayScreen().
    bool connectivityFirst = true;
    InGameCommunicator* communicator = nullptr;
    contentupdate::TrainUpdateView* view = nullptr;
    FactoryResetResultView* resetResult = nullptr;
    TavoConnectivity* connectivity = nullptr;
    InGameCommunicationState* state = nullptr;
    std::vector<LeverState> keyEvents;
    int linkLosses = 0;
    int resetsConfirmed = 0;
};
}  // namespace

TEST_F(InGameCommunicationStateTest, ThePendingUpdateRunsAndTheCommunicatorHearsTheTrainWhicheverStartsFirst)
{
    ConnectTrain();
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "connectivity first" : "link state first");
        connectivityFirst = first;
        // The accessor is static and returns a reference, so the action can be set before the
        // screen and its link state exist.
        InGameCommunicationState::TrainConnectAction() = TrainConnectAction::TransmitNewContent;
        OpenPlayScreen();
        EXPECT_EQ(connectivity->CurrentConnectionState(), ConnectionState::Connected);
        EXPECT_TRUE(state->IsCommunicatorAttached());
        EXPECT_TRUE(view->visible());
        EXPECT_TRUE(view->IsRunning());
        // Starting the action also clears it; otherwise the next screen to open would run it
        // again.
        EXPECT_EQ(InGameCommunicationState::TrainConnectAction(), TrainConnectAction::None);
        ExpectCommunicatorHearsTheTrainOnce();
        // Another screen replaces this one; the train stays connected.
        engine::SceneManager::LoadScene("Elsewhere");
        harness.RunFrames(2);
    }
}

TEST_F(InGameCommunicationStateTest, APendingActionRunsOnceAndTheCommunicatorStaysAttachedOnceOnARepeatedReport)
{
    ConnectTrain();
    InGameCommunicationState::TrainConnectAction() = TrainConnectAction::FactoryReset;
    OpenPlayScreen();
    ASSERT_TRUE(harness.RunUntil([&] { return resetResult->visible(); }, 2.0));
    // Repeats the report by hand after the reset has finished. The second report must neither
    // start another reset nor add the communicator's handler a second time.
    connectivity->ConnectionStateChanged.Invoke(connectivity, ConnectionState::Connected);
    harness.RunFor(1.0);
    EXPECT_EQ(engine->FactoryResets(), 1);
    EXPECT_EQ(resetsConfirmed, 1);
    ExpectCommunicatorHearsTheTrainOnce();
}

TEST_F(InGameCommunicationStateTest, AFactoryResetTellsTheUserItsResultAndClearsTheRecordsOnlyWhenConfirmed)
{
    // One row per way a reset can end. The fault is applied before the screen opens, and the time
    // limit follows from the ending: one second where an answer comes, and the response timeout
    // plus half a second where none does.
    const struct {
        const char* name;
        std::function<void()> fault;
        bool succeeded;
        const char* headline;
        double atMostSeconds;
    } cases[] = {
        {"confirmed", [] {}, true, "The train has been reset", 1.0},
        {"refused",
         [this] {
             // The engine's own answer is held back, and the handler below sends a response with
             // payload 1 in its place, which has to be taken as a refusal.
             engine->faults.unanswered = {FactoryResetRequest};
             engine->Changed.Add(this, [this] {
                 const auto& writes = engine->ReceivedWrites();
                 // The message identifier is the third byte of a write, so shorter writes are
                 // passed over before index 2 is read.
                 const bool resetArrived = !writes.empty() && writes.back().bytes.size() > 2 &&
                                           writes.back().bytes[2] == FactoryResetRequest;
                 if (resetArrived) {
                     engine->NotifyRaw(sim::EngineCodec::Encode(sim::EngineCodec::Identifier::FactoryResetResponse,
                                                                common::Bytes{1}));
                 }
             });
         },
         false, "The reset did not work", 1.0},
        {"unanswered", [this] { engine->faults.unanswered = {FactoryResetRequest}; }, false, "The reset did not work",
         link::MessageEntryExecutor::ResponseTimeoutSeconds + 0.5},
    };
    ConnectTrain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->faults = {};
        // The handler of the refused case would otherwise still reply in the unanswered case that
        // follows it.
        engine->Changed.Remove(this);
        c.fault();
        resetsConfirmed = 0;
        // The play count runs on through all the cases, so only the difference belongs to this
        // one.
        const int errorSoundsBefore = ErrorSounds();
        InGameCommunicationState::TrainConnectAction() = TrainConnectAction::FactoryReset;
        OpenPlayScreen();
        EXPECT_EQ(InGameCommunicationState::TrainConnectAction(), TrainConnectAction::None);
        // The limit lets the unanswered case run into its timeout while still failing an answered
        // case that takes just as long.
        ASSERT_TRUE(harness.RunUntil([&] { return resetResult->visible(); }, c.atMostSeconds));
        EXPECT_EQ(resetResult->succeeded(), c.succeeded);
        EXPECT_EQ(resetResult->headline().toStdString(), c.headline);
        EXPECT_FALSE(resetResult->content().isEmpty());
        // Success raises the event once and stays silent; either failure raises none and plays the
        // error sound once.
        EXPECT_EQ(resetsConfirmed, c.succeeded ? 1 : 0);
        EXPECT_EQ(ErrorSounds() - errorSoundsBefore, c.succeeded ? 0 : 1);
        resetResult->confirm();
        EXPECT_FALSE(resetResult->visible());
        // Leaving the screen lets the next case build it afresh, with a new link state that meets
        // its own pending action.
        engine::SceneManager::LoadScene("Elsewhere");
        harness.RunFrames(2);
    }
}

TEST_F(InGameCommunicationStateTest, APendingActionWaitsForAConnectionThatHoldsATrain)
{
    InGameCommunicationState::TrainConnectAction() = TrainConnectAction::FactoryReset;
    // With the engine gone from the radio no train can connect, so the Connected report sent by
    // hand below comes without one.
    radio->Remove(*engine);
    OpenPlayScreen();
    connectivity->ConnectionStateChanged.Invoke(connectivity, ConnectionState::Connected);
    // The action must still be pending, not used up on a report that had no train to run it on.
    EXPECT_EQ(InGameCommunicationState::TrainConnectAction(), TrainConnectAction::FactoryReset);
    EXPECT_FALSE(state->IsCommunicatorAttached());
}

TEST_F(InGameCommunicationStateTest, LosingTheLinkAsksForTheLeverAtNeutralAndDetachesTheCommunicator)
{
    ConnectTrain();
    OpenPlayScreen();
    ASSERT_TRUE(state->IsCommunicatorAttached());
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return linkLosses > 0; }, 1.0));
    // RunUntil stops at the first loss; the exact count shows that one drop is not reported twice
    // by then.
    EXPECT_EQ(linkLosses, 1);
    EXPECT_FALSE(state->IsCommunicatorAttached());
}

TEST_F(InGameCommunicationStateTest, WhenTheScreenGoesTheTrainKeepsNoHandlerOfItsCommunicator)
{
    ConnectTrain();
    // Other parts may already listen to the train, so the test counts from this baseline: one more
    // while the screen is open, and the same number again once it has gone.
    const auto handlersBefore = train->MessageReceived.Count();
    OpenPlayScreen();
    EXPECT_EQ(train->MessageReceived.Count(), handlersBefore + 1);
    engine::SceneManager::LoadScene("Elsewhere");
    harness.RunFrames(2);
    EXPECT_EQ(train->MessageReceived.Count(), handlersBefore);
    // A handler left on the train would now be called for a communicator that went with its scene.
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    harness.RunFrames(3);
    EXPECT_TRUE(keyEvents.empty());
}
