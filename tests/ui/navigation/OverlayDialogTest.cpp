/*
 * Checks how a dialog object opens its overlay scene, finds the screen in it and attaches the
 * confirm and cancel callbacks. An opener component in the main menu runs the dialog's task; once
 * a frame has brought up the dialog's screen, the tests raise an answer on that screen and read
 * the outcomes the callbacks wrote. The task's life is bound to its opener, so loading another
 * scene ends it. The tests also cover dialogs that are already loaded, stacked, or never get a
 * screen.
 */
#include "ui/navigation/OverlayDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioInitializer.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/Harness.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/OverlayScreen.h"

using namespace toytrain::navigation;
using toytrain::engine::Component;
using toytrain::engine::SceneManager;
using toytrain::engine::TaskHandle;
using toytrain::engine::testing::Harness;

namespace {
// Lets a test press the buttons by making the invoke methods public. With the flag set it confirms
// during Init, which is earlier than a dialog can attach its callbacks.
struct DialogScreen : OverlayScreen {
    explicit DialogScreen(bool confirmAtInit = false) : _confirmAtInit(confirmAtInit) {}
    void Init() override
    {
        if (_confirmAtInit) InvokeConfirm();
    }
    void RaiseConfirm() { InvokeConfirm(); }
    void RaiseCancel() { InvokeCancel(); }

private:
    bool _confirmAtInit;
};

/// The opener: the component that runs the dialog task.
struct Opener : Component {};

class OverlayDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::RegisterScene("MainMenuScreen", [](toytrain::engine::Scene& s) { s.Add<Opener>(); });
        SceneManager::RegisterScene("LoadingScreen", [](toytrain::engine::Scene& s) { s.Add<Opener>(); });
        for (Scene dialog : {Scene::EngineError, Scene::MicrophoneError, Scene::ConfirmationOverlay}) {
            SceneManager::RegisterScene(*Navigator::GetSceneName(dialog),
                                        [](toytrain::engine::Scene& s) { s.Add<DialogScreen>(); });
        }
        navigator.LoadScene(Scene::MainMenu);
        harness.RunFrames(1);
        // Can only be found once the frame has built the main menu. It belongs to that scene, so
        // it must not be used after another scene has been loaded in its place.
        opener = SceneManager::FindObjectOfType<Opener>();
    }

    // The label goes into each outcome, so a test with several dialogs can tell whose callback
    // answered.
    OverlayDialog DialogWithJournal(Scene scene, const std::string& label)
    {
        return OverlayDialog(
            scene, [this, label] { outcomes.push_back(label + " confirm"); },
            [this, label] { outcomes.push_back(label + " cancel"); });
    }

    // Matches by scene name because all the dialogs here use the same screen type. Returns null
    // until the screen exists, and the first match if the dialog is loaded twice.
    DialogScreen* ScreenIn(Scene scene)
    {
        for (auto* screen : SceneManager::FindObjectsOfType<DialogScreen>()) {
            if (screen->GetScene()->Name() == *Navigator::GetSceneName(scene)) return screen;
        }
        return nullptr;
    }

    int LoadedCount(Scene scene)
    {
        int count = 0;
        for (int i = 0; i < SceneManager::SceneCount(); ++i) {
            count += SceneManager::GetSceneAt(i)->Name() == *Navigator::GetSceneName(scene) ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> outcomes;
    Harness harness;
    Navigator navigator;
    Opener* opener = nullptr;
};
}  // namespace

TEST_F(OverlayDialogTest, TheCallbacksAreAttachedOnlyAfterTheDialogsScreenExists)
{
    // Takes the place of the fixture's factory for this name, so that the screen confirms in its
    // own Init.
    SceneManager::RegisterScene("ConfirmationOverlayScreen", [](toytrain::engine::Scene& s) { s.Add<DialogScreen>(true); });
    TaskHandle task = opener->StartTask(DialogWithJournal(Scene::ConfirmationOverlay, "dialog").Show());
    EXPECT_EQ(ScreenIn(Scene::ConfirmationOverlay), nullptr);
    harness.RunFrames(1);
    auto* screen = ScreenIn(Scene::ConfirmationOverlay);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(outcomes.empty()) << "the confirm raised in Init came before the callbacks";
    EXPECT_TRUE(task.IsRunning());

    screen->RaiseCancel();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"dialog cancel"}));
    harness.RunFrames(1);
    EXPECT_FALSE(task.IsRunning());
    // The task has ended, but the callbacks stay attached to the screen: answering neither unloads
    // the dialog nor detaches them, so a second answer is reported too.
    screen->RaiseConfirm();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"dialog cancel", "dialog confirm"}));
}

TEST_F(OverlayDialogTest, ShowIfNeededOnALoadedDialogAddsNothingAndAttachesNothing)
{
    opener->StartTask(DialogWithJournal(Scene::EngineError, "first").ShowIfNeeded());
    harness.RunFrames(2);
    TaskHandle second = opener->StartTask(DialogWithJournal(Scene::EngineError, "second").ShowIfNeeded());
    // The task is already over when StartTask returns, because the dialog was found loaded and
    // there is no screen to wait for.
    EXPECT_FALSE(second.IsRunning());
    harness.RunFrames(2);
    EXPECT_EQ(LoadedCount(Scene::EngineError), 1);
    ScreenIn(Scene::EngineError)->RaiseConfirm();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first confirm"}));
}

TEST_F(OverlayDialogTest, ShowAddsTheDialogEvenWhenOneIsLoadedAndAttachesToTheNewScreen)
{
    opener->StartTask(DialogWithJournal(Scene::ConfirmationOverlay, "first").Show());
    harness.RunFrames(2);
    opener->StartTask(DialogWithJournal(Scene::ConfirmationOverlay, "second").Show());
    harness.RunFrames(2);
    ASSERT_EQ(LoadedCount(Scene::ConfirmationOverlay), 2);
    // Relies on the screens being found in the order they were loaded, so index 0 is the first
    // dialog's and index 1 the second's.
    const auto screens = SceneManager::FindObjectsOfType<DialogScreen>();
    screens[0]->RaiseConfirm();
    screens[1]->RaiseCancel();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first confirm", "second cancel"}));
}

TEST_F(OverlayDialogTest, ADialogOpenedOverAnotherDialogGetsTheCallbacksNotTheOneBelow)
{
    // Added directly, without a dialog object, so this screen has no callbacks. It has the same
    // type as the one opened next and was there first, so a search by type alone could attach to
    // the wrong screen.
    navigator.AddScene(Scene::MicrophoneError);
    harness.RunFrames(1);
    opener->StartTask(DialogWithJournal(Scene::EngineError, "engine").ShowIfNeeded());
    harness.RunFrames(2);
    ScreenIn(Scene::MicrophoneError)->RaiseConfirm();
    EXPECT_TRUE(outcomes.empty());
    ScreenIn(Scene::EngineError)->RaiseConfirm();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"engine confirm"}));
}

TEST_F(OverlayDialogTest, EmptyCallbacksAreNotAttached)
{
    // A null callback leaves the event empty, so raising confirm later does nothing instead of
    // calling an empty function.
    opener->StartTask(OverlayDialog(Scene::EngineError, nullptr, [this] { outcomes.push_back("cancel"); }).Show());
    harness.RunFrames(2);
    auto* screen = ScreenIn(Scene::EngineError);
    EXPECT_TRUE(screen->Confirm.Empty());
    screen->RaiseConfirm();
    screen->RaiseCancel();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancel"}));
}

TEST_F(OverlayDialogTest, ADialogWhoseScreenNeverAppearsWaitsUntilItsOpenerGoes)
{
    // The scene will load but has no screen in it, so the task finds nothing to attach to and
    // keeps waiting, with no time limit within these 30 frames.
    SceneManager::RegisterScene("ParentalCheckOverlayScreen", [](toytrain::engine::Scene&) {});
    TaskHandle task = opener->StartTask(DialogWithJournal(Scene::ParentalCheck, "check").Show());
    harness.RunFrames(30);
    EXPECT_TRUE(task.IsRunning());
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::ParentalCheck));
    // Replaces the main menu and with it the opener, which is what finally ends the waiting task.
    navigator.LoadScene(Scene::Loading);
    harness.RunFrames(1);
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(OverlayDialogTest, LoadingASceneDropsEveryOpenDialogWithoutAnOutcome)
{
    opener->StartTask(DialogWithJournal(Scene::EngineError, "engine").Show());
    opener->StartTask(DialogWithJournal(Scene::ConfirmationOverlay, "confirmation").Show());
    harness.RunFrames(2);
    // The main menu and the two dialogs above it.
    ASSERT_EQ(SceneManager::SceneCount(), 3);
    navigator.LoadScene(Scene::Loading);
    harness.RunFrames(1);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::Loading));
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(OverlayDialogTest, TheDialogObjectMayGoAwayAsSoonAsItsTaskIsStarted)
{
    {
        // The dialog is destroyed at the end of this block, before any frame has run, so the task
        // must hold its own scene and callbacks and not refer back to the object.
        const OverlayDialog dialog = DialogWithJournal(Scene::EngineError, "engine");
        opener->StartTask(dialog.Show());
    }
    harness.RunFrames(2);
    ScreenIn(Scene::EngineError)->RaiseCancel();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"engine cancel"}));
}

TEST_F(OverlayDialogTest, AnErrorDialogIsHeardEachTimeItIsAskedForAndShownOnce)
{
    harness.AudioOutput().clips = {toytrain::platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f)};
    toytrain::audio::AudioInitializer::InitializeAudio();
    opener->StartTask(DialogWithJournal(Scene::EngineError, "first").ShowErrorIfNeeded());
    // Heard before any frame has run, so the sound does not wait for the dialog to appear.
    EXPECT_EQ(harness.AudioOutput().TimesPlayed("sound_error"), 1);
    harness.RunFrames(2);
    opener->StartTask(DialogWithJournal(Scene::EngineError, "second").ShowErrorIfNeeded());
    harness.RunFrames(2);
    // The second request plays the sound again although its dialog is already loaded; only the
    // showing and the attaching are skipped, which is why "second" never appears in the outcomes.
    EXPECT_EQ(harness.AudioOutput().TimesPlayed("sound_error"), 2);
    EXPECT_EQ(LoadedCount(Scene::EngineError), 1);
    ScreenIn(Scene::EngineError)->RaiseConfirm();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first confirm"}));
}
