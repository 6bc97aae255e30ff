/*
 * Runs the screen and overlay base classes in scenes on a headless harness and checks the order of
 * their hooks, who hears a dialog's outcome, and when a click plays the tap sound or reaches a
 * callback. A scene test registers a builder under a scene name, opens it through the fixture's
 * Navigator and runs frames before it looks up the components. Hook calls reach the fixture's
 * `log` through the global `journal`, and sounds are read back from the audio player's channels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioChannel.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/Harness.h"
#include "ui/navigation/AbstractScreen.h"
#include "ui/navigation/ConnectionErrorOverlay.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/OverlayScreen.h"

using namespace toytrain::navigation;
using toytrain::audio::AudioPlayer;
using toytrain::engine::Component;
using toytrain::engine::Input;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::platform::HeadlessAudioChannel;
using toytrain::platform::HeadlessAudioOutput;

namespace {
// Points at the running test's `log`. SetUp has to set it before a scene builds a Sibling or a
// JournalScreen, because their hooks write through it without a null check.
std::vector<std::string>* journal = nullptr;

/// A component of the same scene that a screen may look for in `Init`.
struct Sibling : Component {
    void Awake() override { journal->push_back("sibling Awake"); }
};

struct JournalScreen : AbstractScreen {
    void Wake() override { journal->push_back("Wake"); }
    void Localize() override { journal->push_back("Localize"); }
    void Init() override
    {
        // Records whether the sibling can be found at this moment, so the expected journal also
        // proves that the rest of the scene exists by the time of Init.
        journal->push_back(std::string("Init; sibling ") + (SceneManager::FindObjectOfType<Sibling>() ? "found" : "missing"));
    }
    void Update() override { journal->push_back("Update"); }
    const INavigator* NavigatorInstance() const { return _navigator.get(); }
};

struct TestOverlayScreen : OverlayScreen {
    void RaiseConfirm() { InvokeConfirm(); }
    void RaiseCancel() { InvokeCancel(); }
};

struct TestConnectionError : ConnectionErrorOverlay {
    void PressConfirm() { ConfirmClicked(); }
    void PressCancel() { CancelClicked(); }
};

/// A dialog screen with its frame, wired as the dialog screens do it.
struct FramedScreen : OverlayScreen {
    explicit FramedScreen(Overlay* frame) : overlay(frame) {}
    void Wake() override
    {
        // Waking the frame is what makes it listen to its buttons; without this call a click would
        // reach no callback.
        overlay->Wake();
        overlay->SetCancelButtonActive(false);
        overlay->SetConfirmButtonCallback([this] { ++confirmed; });
    }
    // Not owned: the frame is a component of the same scene, added before this one.
    Overlay* overlay;
    int confirmed = 0;
};

// Collects the clips channel by channel, so with several sounds the order follows the channels and
// not the time of playing. The result is a copy, which lets a callback keep a snapshot.
std::vector<std::string> PlayedSounds()
{
    std::vector<std::string> played;
    for (int i = 0; i < AudioPlayer::AudioSourceCount(); ++i) {
        for (const auto& clip : dynamic_cast<HeadlessAudioChannel*>(AudioPlayer::AudioSourceAt(i))->PlayedClips()) {
            played.push_back(clip);
        }
    }
    return played;
}

class ScreenBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal = &log;
        harness.AudioOutput().clips.push_back(HeadlessAudioOutput::SilentClip("sound_tap", 0.1f, 100));
        ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    }

    std::vector<std::string> log;
    Harness harness;
    Navigator navigator;
};
}  // namespace

TEST_F(ScreenBaseTest, AScreenWakesAndLocalizesAsItsSceneIsBuiltAndInitializesBeforeItsFirstFrame)
{
    SceneManager::RegisterScene("MainMenuScreen", [](toytrain::engine::Scene& scene) {
        // With the screen added first, its Wake and Localize come before the sibling's Awake, and
        // only an Init that waits for the rest of the scene can find the sibling.
        scene.Add<JournalScreen>();
        scene.Add<Sibling>();
    });
    navigator.LoadScene(Scene::MainMenu);
    harness.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Wake", "Localize", "sibling Awake", "Init; sibling found", "Update",
                                             "Update"}));
}

TEST_F(ScreenBaseTest, EveryScreenOwnsItsOwnNavigator)
{
    SceneManager::RegisterScene("MainMenuScreen", [](toytrain::engine::Scene& scene) {
        scene.Add<JournalScreen>();
        scene.Add<JournalScreen>();
    });
    navigator.LoadScene(Scene::MainMenu);
    harness.RunFrames(1);
    const auto screens = SceneManager::FindObjectsOfType<JournalScreen>();
    ASSERT_EQ(screens.size(), 2u);
    ASSERT_NE(screens[0]->NavigatorInstance(), nullptr);
    EXPECT_NE(screens[0]->NavigatorInstance(), screens[1]->NavigatorInstance());
}

TEST_F(ScreenBaseTest, ADialogOutcomeWithoutListenersIsHarmlessAndEachListenerHearsOnlyItsEvent)
{
    SceneManager::RegisterScene("ConfirmationOverlayScreen",
                                [](toytrain::engine::Scene& scene) { scene.Add<TestOverlayScreen>(); });
    navigator.AddScene(Scene::ConfirmationOverlay);
    harness.RunFrames(1);
    auto* screen = SceneManager::FindObjectOfType<TestOverlayScreen>();
    screen->RaiseConfirm();
    screen->RaiseCancel();
    int confirms = 0, cancels = 0;
    screen->Confirm.Add(&confirms, [&] { ++confirms; });
    screen->Cancel.Add(&cancels, [&] { ++cancels; });
    screen->RaiseConfirm();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(ScreenBaseTest, TheFrameListensToItsButtonsOnlyOnceWokenAndPlaysTheTapBeforeTheCallback)
{
    SceneManager::RegisterScene("ConfirmationOverlayScreen", [](toytrain::engine::Scene& scene) {
        auto* frame = scene.Add<Overlay>();
        scene.Add<FramedScreen>(frame);
    });
    // Stands outside the scene and is never woken, so its button has a callback set but nothing
    // that passes the click on to it.
    Overlay unwoken;
    int unwokenCalls = 0;
    unwoken.SetConfirmButtonCallback([&] { ++unwokenCalls; });
    unwoken.ConfirmButton().Click();
    EXPECT_EQ(unwokenCalls, 0);
    EXPECT_TRUE(PlayedSounds().empty());

    navigator.AddScene(Scene::ConfirmationOverlay);
    harness.RunFrames(1);
    auto* screen = SceneManager::FindObjectOfType<FramedScreen>();
    std::vector<std::string> soundsAtCallback;
    // Replaces the counting callback of FramedScreen and takes a snapshot at the moment of the
    // call: had the tap come after the callback, the list would be empty.
    screen->overlay->SetConfirmButtonCallback([&] { soundsAtCallback = PlayedSounds(); });
    // The scene has already woken this frame through FramedScreen. One click must still give one
    // sound, so a second Wake may not attach a second listener.
    screen->overlay->Wake();
    screen->overlay->ConfirmButton().Click();
    EXPECT_EQ(soundsAtCallback, (std::vector<std::string>{"sound_tap"}));
    EXPECT_EQ(PlayedSounds().size(), 1u);
}

TEST_F(ScreenBaseTest, AHiddenOrDisabledButtonIgnoresTapsAndAMissingCallbackStillPlaysTheTap)
{
    SceneManager::RegisterScene("ConfirmationOverlayScreen", [](toytrain::engine::Scene& scene) {
        auto* frame = scene.Add<Overlay>();
        scene.Add<FramedScreen>(frame);
    });
    navigator.AddScene(Scene::ConfirmationOverlay);
    harness.RunFrames(1);
    auto* screen = SceneManager::FindObjectOfType<FramedScreen>();
    EXPECT_FALSE(screen->overlay->CancelButton().visible());
    screen->overlay->CancelButton().Click();
    EXPECT_TRUE(PlayedSounds().empty());

    screen->overlay->ConfirmButton().SetInteractable(false);
    screen->overlay->ConfirmButton().Click();
    EXPECT_EQ(screen->confirmed, 0);
    screen->overlay->ConfirmButton().SetInteractable(true);
    screen->overlay->ConfirmButton().Click();
    EXPECT_EQ(screen->confirmed, 1);

    screen->overlay->SetCancelButtonActive(true);
    screen->overlay->CancelButton().Click();
    // Four clicks give two taps: the hidden cancel button and the disabled confirm button stay
    // silent, while the enabled confirm button and the shown cancel button, which has no callback,
    // each play one.
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"sound_tap", "sound_tap"}));
}

TEST_F(ScreenBaseTest, AButtonTellsItsViewWhenItIsShownHiddenOrDisabled)
{
    Button button;
    int changes = 0;
    QObject::connect(&button, &Button::changed, [&] { ++changes; });
    // The button starts out active, so this reports nothing. Hiding it brings the count to 1,
    // disabling it to 2, and the repeated disabling adds none.
    button.SetActive(true);
    button.SetActive(false);
    button.SetInteractable(false);
    button.SetInteractable(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(ScreenBaseTest, AConnectionErrorDialogConfirmsOrCancelsToTheMainMenuAndTheBackKeyCancels)
{
    SceneManager::RegisterScene("EngineErrorOverlayScreen",
                                [](toytrain::engine::Scene& scene) { scene.Add<TestConnectionError>(); });
    SceneManager::RegisterScene("InGameScreen", [](toytrain::engine::Scene&) {});
    SceneManager::RegisterScene("MainMenuScreen", [](toytrain::engine::Scene&) {});
    navigator.LoadScene(Scene::InGame);
    navigator.AddScene(Scene::EngineError);
    harness.RunFrames(1);
    auto* dialog = SceneManager::FindObjectOfType<TestConnectionError>();
    std::vector<std::string> outcomes;
    dialog->Confirm.Add(&outcomes, [&] { outcomes.push_back("confirm"); });
    dialog->Cancel.Add(&outcomes, [&] { outcomes.push_back("cancel"); });

    dialog->PressConfirm();
    harness.RunFrames(1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"confirm"}));
    // Confirming reports its outcome but leaves the dialog loaded; only the cancel below leads to
    // the main menu.
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::EngineError));

    // The back key has to act like the cancel button: one cancel outcome and one more tap sound.
    Input::PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"confirm", "cancel"}));
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"sound_tap", "sound_tap"}));
    harness.RunFrames(1);
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::MainMenu));
    // One scene is left, so loading the main menu has removed both the game scene and the dialog
    // added on top of it.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}
