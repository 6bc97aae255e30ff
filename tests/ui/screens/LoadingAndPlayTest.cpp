/*
 * Follows the way from the loading screen to the play screen and back to the menu, with the engine
 * present, silent, absent or lost. Tests put an engine on the simulated radio, open the loading
 * screen and let simulated time run until a scene loads. They then act through the back key, the
 * home button or an overlay's buttons. The lamp is looked up afresh on each use because the
 * loading and play screens each have their own, and a pointer kept across the change would refer
 * to the unloaded one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "engine/Engine.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/TavoManager.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/LoadingScreen.h"

using namespace toytrain;
using common::ConnectionState;
using linkstatus::ConnectionStatusLed;
using link::TavoManager;
using localisation::LocalizedStrings;
using navigation::Overlay;
using navigation::Scene;
using screens::EngineConnectionErrorOverlayScreen;
using screens::InGameScreen;
using screens::LoadingScreen;
using screens::testing::ScreensTest;

namespace {
class LoadingAndPlayTest : public ScreensTest {
protected:
    /// The menu that some flows end in shows no new-products notice, the play screen no tutorial.
    LoadingAndPlayTest()
    {
        preferences::PreferencesStore::OnHasSeenTrainUpdates();
        preferences::PreferencesStore::SetHasSeenTutorial();
    }

    ConnectionStatusLed* Lamp() { return Find<ConnectionStatusLed>(); }

    // Stops as soon as the scene is loaded; seconds is an upper limit in simulated time, and
    // reaching it gives false.
    bool RunUntilLoaded(Scene scene, double seconds)
    {
        return harness.RunUntil([&] { return IsLoaded(scene); }, seconds);
    }

    /// From the loading screen into the play screen with the engine connected.
    InGameScreen* Play()
    {
        Open(Scene::Loading);
        // An ASSERT cannot be used in a function that returns a value, so after a failure the
        // method goes on and returns whatever Find gives.
        EXPECT_TRUE(RunUntilLoaded(Scene::InGame, 10.0));
        harness.RunFrames(1);
        return Find<InGameScreen>();
    }

    // Overlays are told apart by the name of the scene they sit in, as several may be loaded at
    // once. Gives nullptr when that scene has no overlay, so callers first make sure it is loaded.
    static Overlay* FrameOf(Scene scene)
    {
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        return nullptr;
    }
};
}  // namespace

TEST_F(LoadingAndPlayTest, TheLoadingScreenBlinksWhileConnectingAndHandsOverOnceTheEngineIsInitialised)
{
    radio->AddEngine();
    Open(Scene::Loading);
    ASSERT_NE(Lamp(), nullptr);
    EXPECT_EQ(Lamp()->objectName(), "lamp");
    EXPECT_EQ(Lamp()->CurrentState(), ConnectionState::Connecting);
    EXPECT_EQ(Lamp()->colour(), "white");

    ASSERT_TRUE(harness.RunUntil([&] { return Lamp()->CurrentState() == ConnectionState::Connected; }, 6.0));
    EXPECT_EQ(Lamp()->colour(), "green");
    const auto train = TavoManager::ConnectedTrain().Get();
    // A green lamp means linked, not ready: the hand-over and the greeting wait for the start-up
    // exchange to end, which is why the sound count is still 0 here and 1 after the play screen
    // loads.
    EXPECT_FALSE(train->Initialized()) << "the start-up exchange is still running";
    EXPECT_EQ(Played(screens::AppScenes::TrainConnectedAudioClipName), 0);

    ASSERT_TRUE(RunUntilLoaded(Scene::InGame, 10.0));
    EXPECT_TRUE(train->Initialized());
    EXPECT_EQ(Played(screens::AppScenes::TrainConnectedAudioClipName), 1);
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"InGameScreen"});
    EXPECT_EQ(Lamp()->CurrentState(), ConnectionState::Connected) << "the play screen's lamp";
}

TEST_F(LoadingAndPlayTest, AnEngineThatNeverFinishesItsStartUpExchangeIsDroppedWithTheEngineError)
{
    auto engine = radio->AddEngine();
    // The engine still accepts the link but answers nothing, so the lamp turns green and the
    // exchange never ends.
    engine->faults.answerNothing = true;
    Open(Scene::Loading);
    ASSERT_TRUE(harness.RunUntil([&] { return Lamp()->CurrentState() == ConnectionState::Connected; }, 6.0));

    // The timeout is measured from the connection. With 15 seconds, nothing may happen for the
    // first 14.5, and the error must come within the next second, before 15.5.
    harness.RunFor(LoadingScreen::HandOverTimeoutSeconds - 0.5);
    EXPECT_FALSE(IsLoaded(Scene::EngineError));
    EXPECT_TRUE(TavoManager::IsTrainConnected());
    ASSERT_TRUE(RunUntilLoaded(Scene::EngineError, 1.0));
    harness.RunFrames(1);

    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The train did not finish its start-up exchange within 15 seconds."));
    EXPECT_FALSE(TavoManager::IsTrainConnected());
    EXPECT_EQ(Lamp()->colour(), "red");
    EXPECT_EQ(Played("sound_error"), 1);
    auto* dialog = Find<EngineConnectionErrorOverlayScreen>();
    EXPECT_FALSE(dialog->isDisconnectError());
    EXPECT_FALSE(IsLoaded(Scene::InGame));

    // The engine has to answer again before the confirm button starts the new attempt.
    engine->faults.answerNothing = false;
    FrameOf(Scene::EngineError)->ConfirmButton().Click();
    ASSERT_TRUE(RunUntilLoaded(Scene::InGame, 15.0)) << "confirm tries again";
}

TEST_F(LoadingAndPlayTest, TheBackKeyOnTheLoadingScreenEndsTheAttemptAndGoesToTheMenu)
{
    Open(Scene::Loading);
    harness.RunFor(0.5);
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});

    // The engine appears after the attempt was given up; a scan still running would find it within
    // the 8 seconds, and one that timed out would show the error.
    radio->AddEngine();
    harness.RunFor(8.0);
    EXPECT_FALSE(TavoManager::IsTrainConnected()) << "the scan was stopped";
    EXPECT_FALSE(IsLoaded(Scene::EngineError));
    EXPECT_EQ(Played("sound_error"), 0);
}

TEST_F(LoadingAndPlayTest, TheBackKeyWithAnErrorDialogOpenIsTheDialogs)
{
    Open(Scene::Loading);
    // No engine was added, so the attempt fails by itself and brings up the dialog.
    ASSERT_TRUE(RunUntilLoaded(Scene::EngineError, 8.0));
    harness.RunFrames(1);
    const int taps = Played("sound_tap");
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
    // Had the loading screen beneath answered as well, the count would be taps + 2.
    EXPECT_EQ(Played("sound_tap"), taps + 1) << "only the dialog answered the key";
}

TEST_F(LoadingAndPlayTest, TheLampRestartsItsBlinkingWhenThePausedAppResumes)
{
    Open(Scene::Loading);
    // Pauses in the middle of the blinking, so that there is a running routine for the resume to
    // replace.
    harness.RunFor(0.25);
    engine::Engine::SetApplicationPaused(true);
    harness.RunFrames(1);
    engine::Engine::SetApplicationPaused(false);
    harness.RunFor(1.2);
    EXPECT_EQ(Lamp()->CurrentState(), ConnectionState::Connecting);
    // Exactly one: 0 would mean the blinking stopped for good, 2 that the resume started a second
    // routine beside the old one.
    EXPECT_EQ(Lamp()->Runner().RunningCount(), 1u);
}

TEST_F(LoadingAndPlayTest, HomeOrBackOnThePlayScreenAsksOnceWhetherToDisconnect)
{
    radio->AddEngine();
    auto* play = Play();
    ASSERT_NE(play, nullptr);
    play->homeButton()->tap();
    // The second tap comes before a frame has run, so it also covers a question that was asked for
    // but may not have finished loading.
    play->homeButton()->tap();
    harness.RunFrames(1);
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedCount(Scene::ReallyDisconnect), 1);

    FrameOf(Scene::ReallyDisconnect)->CancelButton().Click();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"InGameScreen"});
    EXPECT_TRUE(TavoManager::IsTrainConnected()) << "cancelling leaves the link";
}

TEST_F(LoadingAndPlayTest, ConfirmingTheDisconnectQuestionDropsTheLinkAndGoesToTheMenuWithoutAnError)
{
    radio->AddEngine();
    Play()->homeButton()->tap();
    harness.RunFrames(1);
    FrameOf(Scene::ReallyDisconnect)->ConfirmButton().Click();
    // Runs on for two seconds so that an error dialog set off late by the dropped link would show
    // up in the scenes or the sounds.
    harness.RunFor(2.0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
    EXPECT_FALSE(TavoManager::IsTrainConnected());
    EXPECT_EQ(Played("sound_error"), 0);
}

TEST_F(LoadingAndPlayTest, TheLinkLostWhilePlayingShowsTheLeaveDialogThatLeadsToTheMenu)
{
    auto engine = radio->AddEngine();
    Play();
    // Loses the link from the engine's side, which has to count as an error, unlike the disconnect
    // the player confirmed.
    engine->DropLink();
    ASSERT_TRUE(RunUntilLoaded(Scene::EngineError, 2.0));
    harness.RunFrames(1);
    EXPECT_EQ(Lamp()->CurrentState(), ConnectionState::Disconnected) << "the play screen's lamp";

    auto* dialog = Find<EngineConnectionErrorOverlayScreen>();
    using Texts = LocalizedStrings::EngineConnectionErrorOverlayScreen;
    // The same overlay serves a failed attempt and a lost link. Here it shows the disconnect texts
    // and hides its home button, since confirm itself leads to the menu instead of trying again.
    EXPECT_TRUE(dialog->isDisconnectError());
    EXPECT_FALSE(dialog->homeButton()->visible());
    EXPECT_EQ(dialog->headline(), Text(Texts::Disconnect::Headline));
    EXPECT_EQ(dialog->content(), Text(Texts::Disconnect::Content));

    FrameOf(Scene::EngineError)->ConfirmButton().Click();
    harness.RunFrames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}
