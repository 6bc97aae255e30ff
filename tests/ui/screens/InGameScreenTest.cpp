/*
 * Plays the play screen against a simulated engine and checks how it answers the home button, the
 * back key, a lost or renewed link and the engine's own keys. Tests enter through Play(), act on
 * the fixture's components or on the engine, and judge the result by loaded scenes, counted
 * sounds, animation names and the engine's speed. Frames or simulated seconds have to pass
 * wherever a scene must load or a command must cross the link. Tests that replay the screen in a
 * loop end each pass in the main menu, so that the next Play() starts from there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "PlayScreenTestBed.h"
#include "engine/Engine.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/PreferencesStore.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicationState.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/screens/Header.h"
#include "ui/screens/InGameAnimationController.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/Tutorial.h"

using namespace toytrain;
using common::ConnectionState;
using common::TrainConnectAction;
using link::TavoManager;
using navigation::PendingTrainAction;
using navigation::Scene;
using preferences::PreferencesStore;
using remotecontrol::FactoryResetResultView;
using remotecontrol::InGameCommunicationState;
using remotecontrol::InGameScreenRemoteControl;
using remotecontrol::LeverState;
using screens::AppScenes;
using screens::Header;
using screens::InGameAnimationController;
using screens::InGameScreen;
using screens::Tutorial;

namespace {
using InGameScreenTest = screens::testing::PlayScreenTest;

// One situation in which the back key or the home button is used. The test calls arrange once the
// screen plays, gives the input, compares the disconnect question with asksToDisconnect and then
// calls check. The functions capture the fixture, so they read its members when called and not
// when the table is built.
struct PrecedenceCase {
    std::string name;
    std::function<void()> arrange;
    // True also where the question was open before the input; the case's check then counts that it
    // was not opened twice.
    bool asksToDisconnect;
    /// What else the key or tap did (or left alone).
    std::function<void()> check;
};
}  // namespace

TEST_F(InGameScreenTest, ThePlaySceneGivesItsViewEveryComponentByNameAndPlaysWithoutComplaint)
{
    Play();
    const auto* scene = engine::SceneManager::GetSceneByName("InGameScreen");
    std::set<std::string> viewObjects;
    std::set<std::string> others;
    // Components that are QObjects must carry their component name as objectName, since the view
    // finds them by it; the rest are collected apart. Comparing both sets in full makes a
    // component that is added, renamed or dropped fail here until the lists follow.
    for (const auto& component : scene->Components()) {
        if (auto* object = dynamic_cast<QObject*>(component.get())) {
            EXPECT_EQ(object->objectName().toStdString(), component->Name());
            viewObjects.insert(component->Name());
        } else {
            others.insert(component->Name());
        }
    }
    EXPECT_EQ(viewObjects,
              (std::set<std::string>{"screen", "header", "lamp", "animations", "tutorial", "remoteControl", "lever", "speedPanel",
                                     "speedDisplay", "lightPanel", "updateView", "factoryResetResult", "safeArea",
                                     "contentSafeArea", "soundTargetSelection", "toySelection", "toyGallery", "galleryFitter",
                                     "soundSkinSelection", "skinModeHighlighting", "skinButtons", "toySoundButtons",
                                     "stationSoundButtons", "recordButton", "recordingStatus", "recording"}));
    EXPECT_EQ(others, (std::set<std::string>{"communicator", "recordingSelection", "communicationState", "connectivity"}));
    EXPECT_EQ(header->connectionStatusLed(), Find<linkstatus::ConnectionStatusLed>());

    // Uses the remote control, the lever and the mode toggle before reading the log, so that a
    // complaint raised by ordinary play is caught as well as one from loading.
    ShowRemoteControl();
    DriveForward();
    header->modeButton()->tap();
    harness.RunFor(1.0);
    EXPECT_EQ(log.Lines(common::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(common::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(InGameScreenTest, TheTrainIsGreetedOnceOnTheWayInAndAgainWhenItReconnects)
{
    Play();
    harness.RunFor(1.0);
    EXPECT_EQ(Played(AppScenes::TrainConnectedAudioClipName), 1) << "the loading screen greeted it; the header only shows it";
    EXPECT_EQ(header->connectionStatusLed()->CurrentState(), ConnectionState::Connected);

    // The reconnection happens with the play screen already loaded, so this second greeting cannot
    // come from the loading screen: the count goes from 1 to 2.
    PauseAndResume();
    harness.RunFrames(2);
    EXPECT_EQ(Played(AppScenes::TrainConnectedAudioClipName), 2);
    EXPECT_EQ(header->connectionStatusLed()->colour(), "green");
}

TEST_F(InGameScreenTest, TheBackKeyAnswersWhatCoversTheFrameFirst)
{
    // Several cases show the remote control beneath another view and expect it to stay shown: one
    // key press may close the topmost view but must not reach what lies under it. The running
    // update goes further and swallows the key, staying visible itself.
    const std::vector<PrecedenceCase> cases{
        {"the missing-package notice over the shown remote control",
         [this] {
             ShowRemoteControl();
             Add(Scene::MissingPackage);
             harness.RunFrames(1);
         },
         false,
         [this] {
             EXPECT_FALSE(IsLoaded(Scene::MissingPackage));
             EXPECT_TRUE(remoteControl->isShown());
         }},
        {"the factory reset's result",
         [this] {
             ShowRemoteControl();
             resetResult->Show(true);
         },
         false,
         [this] {
             EXPECT_FALSE(resetResult->visible()) << "it closes itself";
             EXPECT_TRUE(remoteControl->isShown());
         }},
        {"the tutorial", [this] { tutorial->Show(); }, false,
         [this] { EXPECT_FALSE(tutorial->visible()); }},
        {"the shown remote control",
         [this] {
             ShowRemoteControl();
             DriveForward();
         },
         false,
         [this] {
             EXPECT_FALSE(remoteControl->isShown());
             EXPECT_FALSE(remoteControl->toggleButtonOpened());
             EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
             // The lever is neutral at once, but the stop command still has to travel to the
             // engine, hence up to a second of waiting.
             EXPECT_TRUE(harness.RunUntil([this] { return engine->Speed() == 0; }, 1.0)) << "the engine was told to stop";
         }},
        {"nothing", [] {}, true, [] {}},
        {"the disconnect question already open", [this] { TapHome(); }, true,
         [] { EXPECT_EQ(LoadedCount(Scene::ReallyDisconnect), 1); }},
        // Last: the uploads it handed to the link run on after the screen goes.
        {"the running content update",
         [this] {
             ShowRemoteControl();
             updateView->UpdateTrain();
         },
         false,
         [this] {
             EXPECT_TRUE(updateView->visible());
             EXPECT_TRUE(remoteControl->isShown());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        c.arrange();
        // A frame follows the key so that a scene it asked for can load before the checks.
        PressBackKey();
        harness.RunFrames(1);
        EXPECT_EQ(IsLoaded(Scene::ReallyDisconnect), c.asksToDisconnect);
        c.check();
        // Leaving the play screen keeps an overlay, a shown remote control or an open question
        // from leaking into the next case.
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

// The first press is used up by closing the remote control; with nothing left to cover the frame,
// the second one reaches the disconnect question.
TEST_F(InGameScreenTest, ASecondBackKeyAfterClosingTheRemoteControlAsksToDisconnect)
{
    Play();
    ShowRemoteControl();
    PressBackKey();
    EXPECT_FALSE(IsLoaded(Scene::ReallyDisconnect));
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_TRUE(IsLoaded(Scene::ReallyDisconnect));
}

// Differs from the back key in two ways: a covering view blocks the button without being closed by
// it, and the shown remote control does not block it, as the button stays usable beside it.
TEST_F(InGameScreenTest, TheHomeButtonAsksToDisconnectUnlessAViewCoversIt)
{
    const std::vector<PrecedenceCase> cases{
        {"the factory reset's result", [this] { resetResult->Show(false); }, false,
         [this] { EXPECT_TRUE(resetResult->visible()); }},
        {"the tutorial", [this] { tutorial->Show(); }, false, [this] { EXPECT_TRUE(tutorial->visible()); }},
        {"a recording or upload", [this] { screen->OnRecordingAndTransmissionActivityChanged(true); }, false,
         [] {}},
        {"the shown remote control", [this] { ShowRemoteControl(); }, true,
         [this] { EXPECT_TRUE(remoteControl->isShown()); }},
        {"the disconnect question already open", [this] { TapHome(); }, true,
         [] { EXPECT_EQ(LoadedCount(Scene::ReallyDisconnect), 1); }},
        {"the running content update", [this] { updateView->UpdateTrain(); }, false, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        c.arrange();
        // Counted after arrange, because the case with the question already open taps home there
        // too. Its second tap still sounds, giving taps + 1, though no second question opens; a
        // blocked tap leaves the count at taps.
        const int taps = Played("sound_tap");
        TapHome();
        EXPECT_EQ(IsLoaded(Scene::ReallyDisconnect), c.asksToDisconnect);
        EXPECT_EQ(Played("sound_tap"), taps + (c.asksToDisconnect ? 1 : 0));
        c.check();
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

TEST_F(InGameScreenTest, TheFirstRunWalksThroughTheTutorialStepByStepWithItsCutOut)
{
    Play(true);
    // The flag is set at the start and not at the end, so a tutorial that is left halfway counts
    // as seen.
    EXPECT_TRUE(PreferencesStore::HasSeenTutorial()) << "set as the tutorial starts";
    ASSERT_TRUE(tutorial->visible());
    using Texts = localisation::LocalizedStrings::Tutorial;
    // Each pass checks the current step and then taps its button, which moves the tutorial on.
    // With i = 1 the texts and the mask are those of step 1, step 0 must be hidden, and the tap
    // brings the sound count to 2. The tap on the last step closes the tutorial.
    for (std::size_t i = 0; i < tutorial->StepCount(); ++i) {
        SCOPED_TRACE(i);
        auto& step = tutorial->Step(i);
        EXPECT_EQ(tutorial->currentStep(), static_cast<int>(i));
        EXPECT_TRUE(step.visible());
        EXPECT_EQ(step.headline(), Text(Texts::Headlines[i]));
        EXPECT_EQ(step.message(), Text(Texts::Messages[i]));
        EXPECT_EQ(tutorial->maskRect(), step.maskAnchor());
        if (i > 0) {
            EXPECT_FALSE(tutorial->Step(i - 1).visible());
        }
        step.button()->tap();
        EXPECT_EQ(Played(AppScenes::TutorialNextAudioClipName), static_cast<int>(i + 1));
    }
    EXPECT_FALSE(tutorial->visible());
    EXPECT_FALSE(tutorial->Step(tutorial->StepCount() - 1).visible());

    // Step 0 has been hidden since the first pass, so the count stays at the 3 sounds of the walk
    // through.
    tutorial->Step(0).button()->tap();
    EXPECT_EQ(Played(AppScenes::TutorialNextAudioClipName), 3) << "a hidden step's button does nothing";
}

TEST_F(InGameScreenTest, TheCutOutFollowsTheStepsAnchorAsTheViewLaysItOut)
{
    Play(true);
    // Step 0 is the current one, so the mask has to take over a new anchor while the step is
    // showing, as happens when the view lays out late. Step 2 is not current, and its anchor must
    // wait for its turn.
    tutorial->Step(0).setMaskAnchor(QRectF(10, 20, 30, 40));
    EXPECT_EQ(tutorial->maskRect(), QRectF(10, 20, 30, 40));
    tutorial->Step(2).setMaskAnchor(QRectF(1, 2, 3, 4));
    EXPECT_EQ(tutorial->maskRect(), QRectF(10, 20, 30, 40)) << "another step's anchor does not move it";
}

TEST_F(InGameScreenTest, LeavingDuringTheTutorialDoesNotShowItAgain)
{
    Play(true);
    ASSERT_TRUE(tutorial->visible());
    // Leaves before any step was tapped; the second Play(true) must still find the tutorial marked
    // as seen.
    Open(Scene::MainMenu);
    Play(true);
    EXPECT_FALSE(tutorial->visible());
}

// Gives the same three inputs under the lock and after it. Locked, they leave the mode, the remote
// control and the scenes as they were; unlocked, each one takes effect.
TEST_F(InGameScreenTest, ARecordingLocksHomeModeAndRemoteControlButNotTheBackKey)
{
    Play();
    ShowRemoteControl();
    screen->OnRecordingAndTransmissionActivityChanged(true);
    EXPECT_TRUE(screen->IsRecordingLocked());
    EXPECT_EQ(header->modeButton()->look(), "unselectedDisabled");

    TapHome();
    header->modeButton()->tap();
    header->remoteControlToggleButton()->tap();
    EXPECT_FALSE(IsLoaded(Scene::ReallyDisconnect));
    EXPECT_EQ(header->CurrentMode(), Header::Mode::SoundSkins);
    EXPECT_TRUE(remoteControl->isShown());

    // The remote control has to be closed here, or the toggle tap further down would hide it
    // instead of showing it.
    PressBackKey();
    EXPECT_FALSE(remoteControl->isShown()) << "the back key still closes the remote control";

    screen->OnRecordingAndTransmissionActivityChanged(false);
    header->modeButton()->tap();
    header->remoteControlToggleButton()->tap();
    // Home comes last, since the question it opens covers the screen.
    TapHome();
    EXPECT_EQ(header->CurrentMode(), Header::Mode::SoundExpert);
    EXPECT_TRUE(remoteControl->isShown());
    EXPECT_TRUE(IsLoaded(Scene::ReallyDisconnect));
}

TEST_F(InGameScreenTest, TheModeToggleZoomsToTheExpertViewAndBackEachWithItsSound)
{
    Play();
    std::vector<Header::Mode> heard;
    // Records the modes in the order they are announced; the comparison at the end also fails if
    // one tap announces a mode twice or not at all.
    header->ModeChanged.Add(this, [&](Header::Mode mode) { heard.push_back(mode); });

    header->modeButton()->tap();
    EXPECT_EQ(header->mode(), "SoundExpert");
    EXPECT_TRUE(header->modeButton()->selected());
    EXPECT_EQ(animations->expertModeAnimation(), "ZoomToExpert");
    EXPECT_EQ(Played(AppScenes::ZoomToExpertAudioClipName), 1);

    header->modeButton()->tap();
    EXPECT_EQ(header->mode(), "SoundSkins");
    EXPECT_FALSE(header->modeButton()->selected());
    EXPECT_EQ(animations->expertModeAnimation(), "ZoomToSoundSkins");
    EXPECT_EQ(Played(AppScenes::ZoomToSoundSkinAudioClipName), 1);
    EXPECT_EQ(heard, (std::vector<Header::Mode>{Header::Mode::SoundExpert, Header::Mode::SoundSkins}));
}

TEST_F(InGameScreenTest, TheRemoteControlComesAndGoesThroughTheTransitionsWithTheHomeButton)
{
    Play();
    ShowRemoteControl();
    EXPECT_TRUE(remoteControl->toggleButtonOpened());
    EXPECT_EQ(animations->remoteControlAnimation(), "ShowRemoteControl");
    EXPECT_EQ(animations->homeButtonAnimation(), "ShowRemoteControl");
    EXPECT_EQ(Played(AppScenes::ShowRemoteControlAudioClipName), 1);
    // The engine has to be moving first, or the speed of 0 at the end would prove nothing about
    // hiding the remote control.
    DriveForward();

    header->remoteControlToggleButton()->tap();
    EXPECT_FALSE(remoteControl->toggleButtonOpened());
    EXPECT_EQ(animations->remoteControlAnimation(), "HideRemoteControl");
    EXPECT_EQ(animations->homeButtonAnimation(), "HideRemoteControl");
    EXPECT_EQ(Played(AppScenes::HideRemoteControlAudioClipName), 1);
    EXPECT_TRUE(harness.RunUntil([this] { return engine->Speed() == 0; }, 1.0));
}

TEST_F(InGameScreenTest, ALostLinkPutsTheLeverToNeutralSilentlyAndShowsTheLeaveDialog)
{
    Play();
    ShowRemoteControl();
    DriveForward();
    // Taken while driving and compared after the loss: an unchanged count shows that the lever
    // went to neutral without sending a speed, unlike when the remote control is hidden.
    const auto writes = SpeedWrites();

    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::EngineError); }, 2.0));
    // Leaves the components a few frames to react to the loss after the dialog has appeared.
    harness.RunFrames(3);
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_EQ(Find<remotecontrol::SpeedDisplay>()->speed(), 0);
    EXPECT_EQ(SpeedWrites(), writes);
    EXPECT_EQ(header->connectionStatusLed()->colour(), "red");
    EXPECT_FALSE(communicationState->IsCommunicatorAttached());
    EXPECT_EQ(Played("sound_error"), 1);

    // Empties the log so that the message below can only come from this tap.
    log.Clear();
    TapHome();
    EXPECT_FALSE(IsLoaded(Scene::ReallyDisconnect)) << "the dialog offers the way home";
    EXPECT_TRUE(log.Contains(common::LogLevel::Info, "InGameScreen only allows disconnect, when a train is connected."));

    PressBackKey();
    harness.RunFrames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"}) << "the dialog's own back key";
}

TEST_F(InGameScreenTest, AfterAReconnectionTheEnginesKeysMoveTheLeverAgain)
{
    Play();
    ShowRemoteControl();
    PauseAndResume();
    // Fetched after the resume, because the wait below concerns the train of the new connection.
    // AwaitProbe has to finish before the key is pressed.
    const auto train = TavoManager::ConnectedTrain().Get();
    ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
    EXPECT_TRUE(communicationState->IsCommunicatorAttached());

    // Follows the whole loop: the engine reports its key, the lever moves to Forward4, and the
    // lever's own command sets the engine's speed. A lever that moved without sending would fail
    // at the last step.
    engine->PressKey(sim::SimulatedTrainEngine::Key::ForwardKey);
    ASSERT_TRUE(harness.RunUntil([&] { return lever->CurrentState() == LeverState::Forward4; }, 1.0));
    EXPECT_TRUE(harness.RunUntil([&] { return engine->Speed() > 0; }, 1.0)) << "the lever sends what the key set";
}

TEST_F(InGameScreenTest, AReconnectionWhoseStartUpNeverEndsCanStillBeLeft)
{
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "home button");
        // The previous pass left the engine silent, and Play() needs its answers to get to the
        // play screen.
        engine->faults.answerNothing = false;
        Play();
        // Silenced before the pause, so the link comes back but the start-up exchange gets no
        // answer and the train stays uninitialised. Leaving must not depend on that exchange.
        engine->faults.answerNothing = true;
        PauseAndResume();
        harness.RunFor(3.0);
        const auto train = TavoManager::ConnectedTrain().Get();
        ASSERT_FALSE(train->Initialized());

        if (byBackKey) {
            PressBackKey();
            harness.RunFrames(1);
        } else {
            TapHome();
        }
        ASSERT_TRUE(IsLoaded(Scene::ReallyDisconnect));
        FrameOf(Scene::ReallyDisconnect)->ConfirmButton().Click();
        harness.RunFor(1.0);
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
        EXPECT_FALSE(TavoManager::IsTrainConnected());
    }
}

TEST_F(InGameScreenTest, ThePendingActionRunsOnceWhenThePlayScreenFindsTheTrain)
{
    struct Case {
        TrainConnectAction action;
        int resets;
        bool updateShown;
    };
    for (const auto& c : {Case{TrainConnectAction::FactoryReset, 1, false}, Case{TrainConnectAction::TransmitNewContent, 0, true},
                          Case{TrainConnectAction::None, 0, false}}) {
        SCOPED_TRACE(common::ToString(c.action));
        // The engine's counter runs on through the loop, so the difference is compared: after the
        // factory reset case it stands one higher, yet the following cases must still give 0.
        const int resetsBefore = engine->FactoryResets();
        // Has to be set before Play(), since the play screen takes the action up when it finds the
        // train.
        PendingTrainAction::Set(c.action);
        Play();
        harness.RunFor(2.0);
        EXPECT_EQ(engine->FactoryResets() - resetsBefore, c.resets);
        EXPECT_EQ(resetResult->visible(), c.resets == 1);
        EXPECT_EQ(updateView->visible(), c.updateShown);
        EXPECT_EQ(updateView->IsRunning(), c.updateShown);
        // The action is back to None after it ran, so another visit to the play screen would not
        // repeat it.
        EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::None);
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

TEST_F(InGameScreenTest, UnloadingThePlayScreenDetachesTheCommunicatorFromTheTrainThatStays)
{
    Play();
    // Keeps hold of the train so that its listeners can still be counted once the play screen is
    // gone.
    const auto train = TavoManager::ConnectedTrain().Get();
    ASSERT_TRUE(communicationState->IsCommunicatorAttached());
    const auto listeners = train->MessageReceived.Count();

    navigator.LoadScene(Scene::MainMenu);
    harness.RunFrames(2);
    ASSERT_FALSE(IsLoaded(Scene::InGame));
    ASSERT_TRUE(TavoManager::IsTrainConnected());
    // Exactly one listener goes, the communicator's. One left behind would be called after its
    // scene was unloaded; a bigger drop would mean that others on the surviving train lost theirs.
    EXPECT_EQ(train->MessageReceived.Count(), listeners - 1);
    // With a play screen loaded this key would move the lever and so set a speed; here the speed
    // has to stay 0.
    engine->PressKey(sim::SimulatedTrainEngine::Key::ForwardKey);
    harness.RunFrames(5);
    EXPECT_EQ(engine->Speed(), 0) << "no lever heard the key";
}

TEST_F(InGameScreenTest, ARecordButtonWithoutTheMicrophoneShowsItsErrorWithTheErrorSound)
{
    Play();
    // Calls the screen's error path directly, so the outcome does not depend on a microphone or a
    // permission.
    screen->ShowMicrophoneError();
    harness.RunFrames(1);
    EXPECT_TRUE(IsLoaded(Scene::MicrophoneError));
    EXPECT_EQ(Played("sound_error"), 1);
}
