/*
 * Drives the main menu in a test harness and checks its music, its buttons and the dialogs that
 * open over it. A typical test settles whether products count as new, opens the menu scene, taps a
 * button or presses the back key, runs a few frames so that scenes can load and unload, and then
 * reads the result. Results come from the list of loaded scenes, the menu's overlay flag, the
 * Confirm and Cancel events of a dialog and the calls counted by the fake device. Whether products
 * are new has to be settled before the menu opens, because the notice then comes up without a tap
 * and would take the first back key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "audio/AudioPlayer.h"
#include "localisation/LocalizedStrings.h"
#include "platform/IPreferencesStore.h"
#include "platform/Services.h"
#include "preferences/PreferencesKeys.h"
#include "preferences/PreferencesStore.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"

using namespace toytrain;
using localisation::LocalizedStrings;
using navigation::Overlay;
using navigation::Scene;
using preferences::PreferencesStore;
using screens::MainMenuScreen;
using screens::NewProductsOverlayScreen;
using screens::ParentalCheckOverlayScreen;
using screens::ProductInfoDetailsOverlayScreen;
using screens::testing::ScreensTest;

namespace {
class MainMenuTest : public ScreensTest {
protected:
    // Sets the known version directly, so that a test can make products count as new;
    // PreferencesStore::OnHasSeenTrainUpdates is the way to the opposite state.
    void KnowProductsVersion(int version)
    {
        platform::Services::Preferences().SetInt(preferences::PreferencesKeys::KnownProductsVersion, version);
    }

    // The pointer belongs to the menu scene just opened, so a test that opens the menu again has
    // to take the new one. Callers run at least one more frame before they look for the notice.
    MainMenuScreen* OpenMenu()
    {
        Open(Scene::MainMenu);
        return Find<MainMenuScreen>();
    }

    /// The frame of the dialog scene loaded last.
    static Overlay* FrameOf(Scene scene)
    {
        // Overlays are told apart by the name of the scene that owns them, because more than one
        // can be loaded at a time. The name is dereferenced without a check, so the scene passed
        // in must have one.
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        // Callers click through the result at once, so they first run frames until the dialog is
        // loaded.
        return nullptr;
    }
};
}  // namespace

TEST_F(MainMenuTest, TheMenuPlaysItsMusicLoopedAtFullVolume)
{
    // The volume starts at 0.2 so that the 1.0 read at the end can only come from opening the
    // menu.
    audio::AudioPlayer::SetVolumeMusic(0.2f);
    OpenMenu();
    auto* music = audio::AudioPlayer::MusicChannel();
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), screens::AppScenes::MenuMusicClipName);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(audio::AudioPlayer::VolumeMusic(), 1.0f);
}

TEST_F(MainMenuTest, PlayTapsAndLoadsTheLoadingScreenAlone)
{
    OpenMenu()->playButton()->tap();
    EXPECT_EQ(Played("sound_tap"), 1);
    // The sound is expected from the tap itself, but the scene change only after a frame.
    harness.RunFrames(1);
    // Comparing the whole list also proves that the menu was unloaded.
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"LoadingScreen"});
}

TEST_F(MainMenuTest, NewProductsShowTheNoticeAtTheFirstEntryOfARunAndTheBubbleOnEveryEntry)
{
    // With 3 as the known version the products count as new, and they still do after the notice is
    // closed.
    KnowProductsVersion(3);
    auto* menu = OpenMenu();
    EXPECT_TRUE(menu->newProductsBubbleVisible());
    harness.RunFrames(1);
    auto* notice = Find<NewProductsOverlayScreen>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(menu->IsOverlayShown());
    EXPECT_EQ(notice->headline(), Text(LocalizedStrings::NewProductsOverlayScreen::Headline));
    // The text's placeholder is replaced by a picture. Only the start of the tag is compared, so
    // size attributes may follow it.
    EXPECT_TRUE(notice->body().contains(R"(<img src="icons/parents.svg")")) << notice->body().toStdString();
    EXPECT_FALSE(notice->body().contains("{0}"));

    FrameOf(Scene::NewProductsOverlay)->ConfirmButton().Click();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::NewProductsOverlay));
    EXPECT_FALSE(menu->IsOverlayShown()) << "the notice raised Confirm";
    EXPECT_TRUE(PreferencesStore::NewProductsAvailable()) << "closing it does not mark the products as seen";

    // The preference is unchanged and the bubble still shows, so only the memory of having shown
    // the notice in this run keeps it away. Two frames are one more than the first entry needed.
    menu = OpenMenu();
    harness.RunFrames(2);
    EXPECT_FALSE(IsLoaded(Scene::NewProductsOverlay)) << "once per run";
    EXPECT_TRUE(menu->newProductsBubbleVisible());
}

TEST_F(MainMenuTest, TheNewProductsCrossClosesTheNoticeOnceWithCancelWithoutMarkingTheProductsSeen)
{
    KnowProductsVersion(3);
    auto* menu = OpenMenu();
    harness.RunFrames(1);
    auto* notice = Find<NewProductsOverlayScreen>();
    ASSERT_NE(notice, nullptr);
    int confirms = 0;
    int cancels = 0;
    // The handlers capture the counters by reference, so the counters have to live as long as the
    // notice can raise its events.
    notice->Confirm.Add(&confirms, [&] { ++confirms; });
    notice->Cancel.Add(&cancels, [&] { ++cancels; });
    auto* frame = FrameOf(Scene::NewProductsOverlay);
    ASSERT_TRUE(frame->CancelButton().visible());
    // Taps are counted from here, so sounds played earlier do not matter.
    const int taps = Played("sound_tap");
    // Both clicks land before the next frame, while the frame object still exists. Each one plays
    // the tap sound, hence taps + 2, but the first alone decides how the notice ends: one cancel,
    // no confirm.
    frame->CancelButton().Click();
    frame->ConfirmButton().Click();
    harness.RunFrames(1);

    EXPECT_EQ(Played("sound_tap"), taps + 2);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0) << "the notice closed once, by its cross";
    EXPECT_FALSE(IsLoaded(Scene::NewProductsOverlay));
    EXPECT_FALSE(menu->IsOverlayShown());
    EXPECT_TRUE(PreferencesStore::NewProductsAvailable());
    EXPECT_TRUE(menu->newProductsBubbleVisible());
}

TEST_F(MainMenuTest, KnownProductsShowNeitherNoticeNorBubble)
{
    PreferencesStore::OnHasSeenTrainUpdates();
    auto* menu = OpenMenu();
    // The notice needs one frame to appear in the tests above, so two frames are enough to show
    // that it stays away.
    harness.RunFrames(2);
    EXPECT_FALSE(menu->newProductsBubbleVisible());
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(MainMenuTest, TheBackKeyClosesTheNewProductsNoticeWithConfirm)
{
    // No preference is written here: the state each test starts from already counts the products
    // as new, which the assertion below confirms before the key is pressed.
    auto* menu = OpenMenu();
    harness.RunFrames(1);
    ASSERT_TRUE(IsLoaded(Scene::NewProductsOverlay));
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::NewProductsOverlay));
    EXPECT_FALSE(menu->IsOverlayShown());
    EXPECT_FALSE(IsLoaded(Scene::ReallyQuit)) << "the menu ignored the key while its dialog was open";
}

TEST_F(MainMenuTest, TheBackKeyOpensAndClosesTheQuitQuestionWhoseConfirmQuitsTheApp)
{
    // Without this the notice would be open and take the back key in place of the quit question.
    PreferencesStore::OnHasSeenTrainUpdates();
    OpenMenu();
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_TRUE(IsLoaded(Scene::ReallyQuit));
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::ReallyQuit));

    // Both taps come before a frame has run, so the second arrives before the first dialog had a
    // frame to load.
    Find<MainMenuScreen>()->exitButton()->tap();
    Find<MainMenuScreen>()->exitButton()->tap();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedCount(Scene::ReallyQuit), 1) << "a double tap asks once";
    FrameOf(Scene::ReallyQuit)->CancelButton().Click();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::ReallyQuit));
    EXPECT_EQ(harness.Device().quitCount, 0);

    Find<MainMenuScreen>()->exitButton()->tap();
    harness.RunFrames(1);
    FrameOf(Scene::ReallyQuit)->ConfirmButton().Click();
    // No frame runs after the click, so the quit has to be requested within it.
    EXPECT_EQ(harness.Device().quitCount, 1);
}

TEST_F(MainMenuTest, TheBackKeyWhileTheParentalCheckIsOpenClosesOnlyTheCheck)
{
    PreferencesStore::OnHasSeenTrainUpdates();
    auto* menu = OpenMenu();
    menu->parentalGateButton()->tap();
    harness.RunFrames(1);
    ASSERT_NE(Find<ParentalCheckOverlayScreen>(), nullptr);
    EXPECT_TRUE(menu->IsOverlayShown());

    PressBackKey();
    harness.RunFrames(1);
    // The exact list shows two things: the check is gone, and the menu did not answer the same key
    // with its quit question.
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
    EXPECT_FALSE(menu->IsOverlayShown()) << "the check raised Cancel";
}

TEST_F(MainMenuTest, ADoubleTapOnADialogButtonOpensOneDialog)
{
    PreferencesStore::OnHasSeenTrainUpdates();
    auto* menu = OpenMenu();
    // The button pointers are taken once and used in both rounds, which works because the menu
    // scene stays loaded under its dialogs.
    for (auto [button, scene] : {std::pair{menu->parentalGateButton(), Scene::ParentalCheck},
                                 std::pair{menu->infoButton(), Scene::ProductInfoDetails}}) {
        button->tap();
        button->tap();
        // Three frames give a wrongly requested second dialog time to load and be counted.
        harness.RunFrames(3);
        EXPECT_EQ(LoadedCount(scene), 1) << navigation::ToString(scene);
        PressBackKey();
        harness.RunFrames(1);
        EXPECT_FALSE(IsLoaded(scene));
        EXPECT_FALSE(menu->IsOverlayShown());
    }
}

TEST_F(MainMenuTest, TheProductDetailsCloseWithCancelByButtonOrBackKey)
{
    PreferencesStore::OnHasSeenTrainUpdates();
    auto* menu = OpenMenu();
    for (bool byButton : {true, false}) {
        menu->infoButton()->tap();
        harness.RunFrames(2);
        auto* details = Find<ProductInfoDetailsOverlayScreen>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->headline(), Text(LocalizedStrings::ProductInfoDetailsOverlayScreen::Headline));
        EXPECT_EQ(details->content(), Text(LocalizedStrings::ProductInfoDetailsOverlayScreen::Content));
        // The dialog shows no cancel button, yet its confirm button ends it with Cancel, as the
        // counters below prove.
        EXPECT_FALSE(FrameOf(Scene::ProductInfoDetails)->CancelButton().visible());
        // Counters and handlers are made anew in each round because every opening creates a new
        // details screen.
        int confirms = 0;
        int cancels = 0;
        details->Confirm.Add(&confirms, [&] { ++confirms; });
        details->Cancel.Add(&cancels, [&] { ++cancels; });
        if (byButton) {
            FrameOf(Scene::ProductInfoDetails)->ConfirmButton().Click();
            // The second click falls in the same frame and must not raise Cancel again.
            FrameOf(Scene::ProductInfoDetails)->ConfirmButton().Click();
        } else {
            PressBackKey();
        }
        harness.RunFrames(1);
        EXPECT_EQ(confirms, 0);
        EXPECT_EQ(cancels, 1);
        EXPECT_FALSE(IsLoaded(Scene::ProductInfoDetails));
        EXPECT_FALSE(menu->IsOverlayShown());
    }
}
