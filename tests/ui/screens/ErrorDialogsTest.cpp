/*
 * Drives the error dialogs and the missing package notice as a player would: a loading attempt
 * fails or a scene is added on top, then a button, the back key or a lost link closes it. Failures
 * are staged on the virtual radio, either by its answer to initialising or by having no engine to
 * find. The tests then check the texts, the scenes still loaded and the pending train action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/MicrophoneErrorScreen.h"
#include "ui/screens/MissingPackageScreen.h"

using namespace toytrain;
using common::TrainConnectAction;
using link::TavoManager;
using localisation::LocalizedString;
using localisation::LocalizedStrings;
using navigation::Overlay;
using navigation::PendingTrainAction;
using navigation::Scene;
using platform::PlatformKind;
using screens::BluetoothConnectionErrorOverlayScreen;
using screens::EngineConnectionErrorOverlayScreen;
using screens::MicrophoneErrorScreen;
using screens::MissingPackageScreen;
using screens::testing::ScreensTest;

namespace {
class ErrorDialogsTest : public ScreensTest {
protected:
    ErrorDialogsTest() { preferences::PreferencesStore::OnHasSeenTrainUpdates(); }

    // Finds the overlay frame that belongs to the scene by comparing scene names, since several
    // overlays can be loaded together. It returns null if there is none, and callers use the
    // result directly, so the dialog must be loaded first.
    static Overlay* FrameOf(Scene scene)
    {
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        return nullptr;
    }

    /// The loading screen's attempt fails into the dialog of the scene.
    void FailIntoDialog(Scene dialog)
    {
        // An engine error needs no setting, only a radio without engines. The error answer stays
        // on the radio after this call, so a test that wants a later attempt to succeed has to set
        // it back.
        if (dialog == Scene::BluetoothError) radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
        Open(Scene::Loading);
        ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(dialog); }, 12.0));
        harness.RunFrames(1);
    }
};
}  // namespace

TEST_F(ErrorDialogsTest, TheBluetoothErrorSaysWhereItHappenedInTheWordsOfThePlatform)
{
    using Texts = LocalizedStrings::BluetoothConnectionErrorOverlayScreen;
    // The scene below the dialog picks the group of texts, connecting over the menu or
    // disconnecting over the game, and the platform picks the content within it. The desktop takes
    // the fallback text.
    const struct {
        PlatformKind platform;
        bool playing;
        const LocalizedString& headline;
        const LocalizedString& content;
    } cases[] = {
        {PlatformKind::Android, false, Texts::Connect::Headline, Texts::Connect::AndroidContent},
        {PlatformKind::IOS, false, Texts::Connect::Headline, Texts::Connect::IosContent},
        {PlatformKind::Desktop, false, Texts::Connect::Headline, Texts::Connect::FallbackContent},
        {PlatformKind::Android, true, Texts::Disconnect::Headline, Texts::Disconnect::AndroidContent},
        {PlatformKind::IOS, true, Texts::Disconnect::Headline, Texts::Disconnect::IosContent},
        {PlatformKind::Desktop, true, Texts::Disconnect::Headline, Texts::Disconnect::FallbackContent},
    };
    for (const auto& c : cases) {
        harness.Device().platform = c.platform;
        Open(c.playing ? Scene::InGame : Scene::MainMenu);
        Add(Scene::BluetoothError);
        auto* dialog = Find<BluetoothConnectionErrorOverlayScreen>();
        const auto where = platform::ToString(c.platform) + (c.playing ? " playing" : " connecting");
        EXPECT_EQ(dialog->headline(), Text(c.headline)) << where;
        EXPECT_EQ(dialog->content(), Text(c.content)) << where;
        // Two missing texts would compare as equal, so the content must also hold something.
        EXPECT_FALSE(dialog->content().isEmpty()) << where;
        EXPECT_FALSE(FrameOf(Scene::BluetoothError)->CancelButton().visible());
        EXPECT_DOUBLE_EQ(dialog->scrollContentHeight(100), 160);
    }
}

TEST_F(ErrorDialogsTest, TheBluetoothErrorsConfirmTriesAgainAndItsHomeButtonLeadsToTheMenu)
{
    FailIntoDialog(Scene::BluetoothError);
    EXPECT_EQ(Played("sound_error"), 1);
    // Both the radio's answer and an engine are needed before the retry can get through to the
    // game.
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Success;
    radio->AddEngine();
    FrameOf(Scene::BluetoothError)->ConfirmButton().Click();
    ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::InGame); }, 12.0));

    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    navigator.LoadScene(Scene::MainMenu);
    // Ends the connection and shuts Bluetooth down, so that the next loading has to initialise the
    // radio again and meets the error. The engine is still on the radio, so only that answer
    // causes the second failure.
    TavoManager::Instance()->DisconnectFromTrainAndShutDownBluetooth();
    harness.RunFrames(1);
    FailIntoDialog(Scene::BluetoothError);
    Find<BluetoothConnectionErrorOverlayScreen>()->homeButton()->tap();
    harness.RunFrames(1);
    // The whole list is compared, so neither the dialog nor the loading screen may be left behind.
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ErrorDialogsTest, TheEngineErrorWhileConnectingOffersHomeAndTriesAgainOnConfirm)
{
    using Texts = LocalizedStrings::EngineConnectionErrorOverlayScreen;
    // The radio has no engine yet, so the attempt finds nothing. Since no train was lost, the
    // dialog shows its connecting texts and the home button.
    FailIntoDialog(Scene::EngineError);
    auto* dialog = Find<EngineConnectionErrorOverlayScreen>();
    EXPECT_FALSE(dialog->isDisconnectError());
    EXPECT_TRUE(dialog->homeButton()->visible());
    EXPECT_EQ(dialog->headline(), Text(Texts::Connect::Headline));
    EXPECT_EQ(dialog->content(), Text(Texts::Connect::Content));

    // The engine appears before the confirm, so the retry has something to find.
    radio->AddEngine();
    FrameOf(Scene::EngineError)->ConfirmButton().Click();
    harness.RunFrames(1);
    // The dialog goes within a frame of the click and does not wait for the new attempt to finish.
    EXPECT_FALSE(IsLoaded(Scene::EngineError));
    EXPECT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::InGame); }, 12.0));
}

TEST_F(ErrorDialogsTest, EveryWayBackToTheMenuForgetsAPendingResetOrUpdate)
{
    // Both dialogs are left by both ways, because a reset still pending in the menu would be
    // carried into the next connection.
    const struct {
        const char* way;
        Scene dialog;
        std::function<void(ErrorDialogsTest&)> leave;
    } cases[] = {
        {"engine error home button", Scene::EngineError,
         [](ErrorDialogsTest&) { Find<EngineConnectionErrorOverlayScreen>()->homeButton()->tap(); }},
        {"engine error back key", Scene::EngineError, [](ErrorDialogsTest&) { engine::Input::PressBackKey(); }},
        {"Bluetooth error home button", Scene::BluetoothError,
         [](ErrorDialogsTest&) { Find<BluetoothConnectionErrorOverlayScreen>()->homeButton()->tap(); }},
        {"Bluetooth error back key", Scene::BluetoothError, [](ErrorDialogsTest&) { engine::Input::PressBackKey(); }},
    };
    for (const auto& c : cases) {
        // Set anew in each round, as the previous one should have cleared it.
        PendingTrainAction::Set(TrainConnectAction::FactoryReset);
        FailIntoDialog(c.dialog);
        c.leave(*this);
        harness.RunFrames(2);
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"}) << c.way;
        EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::None) << c.way;
        // Undoes the Bluetooth failure, so that the loading screen below does not run into it.
        radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Success;
    }
    // The last way back leaves the loading screen itself, before any dialog has come up. It uses
    // the other action, so both kinds are seen to be forgotten.
    PendingTrainAction::Set(TrainConnectAction::TransmitNewContent);
    Open(Scene::Loading);
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::None) << "the loading screen's back key";
}

TEST_F(ErrorDialogsTest, TheMicrophoneErrorClosesWithConfirm)
{
    Open(Scene::InGame);
    Add(Scene::MicrophoneError);
    auto* dialog = Find<MicrophoneErrorScreen>();
    EXPECT_EQ(dialog->headline(), Text(LocalizedStrings::MicrophoneErrorScreen::Headline));
    EXPECT_EQ(dialog->content(), Text(LocalizedStrings::MicrophoneErrorScreen::Content));
    int confirms = 0;
    // The counter's address serves as the subscriber's key, and the handler writes to it by
    // reference, so it has to outlive the click.
    dialog->Confirm.Add(&confirms, [&] { ++confirms; });
    FrameOf(Scene::MicrophoneError)->ConfirmButton().Click();
    harness.RunFrames(1);
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(IsLoaded(Scene::MicrophoneError));
    // The dialog was added on top of the game, so closing it must leave the game loaded.
    EXPECT_TRUE(IsLoaded(Scene::InGame));
}

TEST_F(ErrorDialogsTest, TheMissingPackageNoticeShowsTheIconAndClosesByButtonOrWhenTheTrainGoes)
{
    auto engine = radio->AddEngine();
    Open(Scene::Loading);
    ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::InGame); }, 12.0));
    harness.RunFrames(1);
    // The button round comes first because it keeps the train connected; dropping the link ends
    // the connection that the second round starts with.
    for (bool byButton : {true, false}) {
        Add(Scene::MissingPackage);
        auto* notice = Find<MissingPackageScreen>();
        EXPECT_EQ(notice->headline(), Text(LocalizedStrings::MissingPackageScreen::Headline));
        // Looks only for an image tag, which shows that the icon's placeholder was converted
        // without tying the test to the wording.
        EXPECT_TRUE(notice->content().contains("<img src=")) << notice->content().toStdString();
        EXPECT_FALSE(FrameOf(Scene::MissingPackage)->CancelButton().visible());
        if (byButton) {
            FrameOf(Scene::MissingPackage)->ConfirmButton().Click();
        } else {
            engine->DropLink();
        }
        EXPECT_TRUE(harness.RunUntil([&] { return !IsLoaded(Scene::MissingPackage); }, 1.0)) << (byButton ? "button" : "link lost");
        // The train is still connected after the button and gone after the dropped link, so the
        // expected value equals the flag.
        EXPECT_EQ(TavoManager::IsTrainConnected(), byButton);
    }
}
