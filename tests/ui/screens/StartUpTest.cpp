/*
 * Drives the app's start from the splash through the permissions and the product information to
 * the main menu, by clicking the overlay's confirm button and letting time pass. Permissions are
 * prepared either as already granted or as answers queued for the moment of asking; a missing one
 * makes the splash add the permissions screen instead of going straight to the menu. Results are
 * read from the loaded scenes, the log, the requested permissions and the stored flag for the
 * product information. Answers have to be scripted before the confirm click, which starts the
 * requests.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreensTestBed.h"
#include "localisation/LocalizedStrings.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/Permissions.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/PermissionsScreen.h"
#include "ui/screens/ProductInfoOverlayScreen.h"
#include "ui/screens/SplashScreen.h"

using namespace toytrain;
using link::Permissions;
using localisation::LocalizedStrings;
using navigation::Overlay;
using navigation::Scene;
using platform::PermissionResult;
using platform::PlatformKind;
using preferences::PreferencesStore;
using screens::PermissionsScreen;
using screens::ProductInfoOverlayScreen;
using screens::SplashScreen;
using screens::testing::ScreensTest;

namespace {
class StartUpTest : public ScreensTest {
protected:
    /// The new-products notice is the main menu's business.
    StartUpTest() { PreferencesStore::OnHasSeenTrainUpdates(); }

    // Bluetooth alone does not take the splash to the menu: the microphone's grant has to be set
    // too, or the permissions screen is added.
    void GrantEverything()
    {
        GrantBluetoothPermissions();
        harness.Permissions().granted[Permissions::RECORD_AUDIO] = true;
    }

    /// Splash, its 2.5 seconds, and the permissions screen it adds.
    PermissionsScreen* ReachPermissionsScreen()
    {
        Open(Scene::Splash);
        harness.RunFor(SplashScreen::SplashSeconds + 0.1);
        // Waking the train facade lowered it to warnings; the permission answers are information.
        common::Log::SetMinimumLevel(common::LogLevel::Info);
        // Null when no permissions screen was added, so a test that uses the result asserts it
        // first.
        return Find<PermissionsScreen>();
    }

    /// The user allows each permission when asked.
    void AllowWhenAsked()
    {
        // Each permission gets one queued answer, enough for a single request chain.
        for (const char* permission : {Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT, Permissions::RECORD_AUDIO}) {
            harness.Permissions().scriptedAnswers[permission].push_back(PermissionResult::Granted);
        }
    }

    // Looked up anew on each call: once the permissions scene gives way to the product
    // information, the overlay to click is another object and a kept pointer would be stale.
    Overlay* Frame() { return Find<Overlay>(); }
};
}  // namespace

TEST_F(StartUpTest, TheSplashKeepsTheDisplayAwakeFadesInAndGoesToTheMenuWhenEveryPermissionIsGranted)
{
    UseAndroid(31);
    GrantEverything();
    Open(Scene::Splash);
    EXPECT_TRUE(harness.Device().keepAwake);
    EXPECT_EQ(Find<SplashScreen>()->animatorTrigger(), "FadeIn");

    // The opening frame and 2.4 seconds stay short of the splash's 2.5; the next 0.2 pass it.
    harness.RunFor(2.4);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"SplashScreen"});
    harness.RunFor(0.2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
    EXPECT_FALSE(PreferencesStore::HasSeenTrainRequired()) << "the product information is never shown";
}

TEST_F(StartUpTest, TheSplashAddsThePermissionsScreenWhenAPermissionIsMissing)
{
    UseAndroid(31);
    GrantBluetoothPermissions();
    ASSERT_NE(ReachPermissionsScreen(), nullptr);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"SplashScreen", "PermissionsScreen"}));
    EXPECT_FALSE(Frame()->CancelButton().visible());
    EXPECT_TRUE(Frame()->ConfirmButton().visible());
}

TEST_F(StartUpTest, ThePermissionsScreenExplainsThePermissionsOfItsPlatform)
{
    using Texts = LocalizedStrings::PermissionsScreen;
    const struct {
        PlatformKind platform;
        const localisation::LocalizedString& content;
    } cases[] = {{PlatformKind::Android, Texts::AndroidContent},
                 {PlatformKind::IOS, Texts::IosContent},
                 {PlatformKind::Desktop, Texts::FallbackContent}};
    // Opening loads the scene alone, so each round leaves one permissions screen to find, built
    // after the platform was set.
    for (const auto& c : cases) {
        harness.Device().platform = c.platform;
        Open(Scene::Permissions);
        auto* screen = Find<PermissionsScreen>();
        EXPECT_EQ(screen->headline(), Text(Texts::Headline));
        EXPECT_EQ(screen->content(), Text(c.content)) << platform::ToString(c.platform);
        EXPECT_FALSE(screen->content().isEmpty());
        EXPECT_DOUBLE_EQ(screen->scrollContentHeight(300), 350);
    }
}

TEST_F(StartUpTest, ConfirmingAsksForBluetoothThenTheMicrophoneAndShowsTheProductInformationOnce)
{
    UseAndroid(31);
    AllowWhenAsked();
    auto* screen = ReachPermissionsScreen();
    ASSERT_NE(screen, nullptr);
    Frame()->ConfirmButton().Click();
    // Stops once the microphone's answer is logged, so the waits below count from there: 0.45
    // seconds fall short of the half second, 0.1 more make 0.55 and pass it.
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains("Microphone permissions granted"); }, 1.0));
    EXPECT_EQ(harness.Permissions().requested,
              (std::vector<std::string>{Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT, Permissions::RECORD_AUDIO}));
    EXPECT_TRUE(log.Contains("Bluetooth permissions granted"));

    harness.RunFor(0.45);
    EXPECT_TRUE(IsLoaded(Scene::Permissions)) << "half a second passes first";
    harness.RunFor(0.1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"SplashScreen", "ProductInfoOverlayScreen"}));
    // The flag is set by the time the information shows, before the user confirms it.
    EXPECT_TRUE(PreferencesStore::HasSeenTrainRequired());

    auto* info = Find<ProductInfoOverlayScreen>();
    EXPECT_EQ(info->headline(), Text(LocalizedStrings::ProductInfoOverlayScreen::Headline));
    EXPECT_EQ(info->content(), Text(LocalizedStrings::ProductInfoOverlayScreen::Content));
    // Confirming replaces both scenes: the splash, loaded underneath until now, goes too.
    Frame()->ConfirmButton().Click();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(StartUpTest, RefusedPermissionsStillLeadOnAndASecondStartSkipsTheProductInformation)
{
    UseAndroid(31);
    // Stands for an earlier start at which the information was shown.
    PreferencesStore::SetHasSeenTrainRequired();
    harness.Permissions().scriptedAnswers[Permissions::BLUETOOTH_SCAN].push_back(PermissionResult::Denied);
    harness.Permissions().scriptedAnswers[Permissions::RECORD_AUDIO].push_back(PermissionResult::DeniedAndDontAskAgain);
    ReachPermissionsScreen();
    Frame()->ConfirmButton().Click();
    // One second covers the answers and the half second before the scene changes.
    harness.RunFor(1.0);

    EXPECT_TRUE(log.Contains("Bluetooth permissions not granted"));
    EXPECT_TRUE(log.Contains("Microphone permissions not granted"));
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(StartUpTest, ADoubleTapOnConfirmStartsOneRequestChain)
{
    UseAndroid(31);
    AllowWhenAsked();
    ReachPermissionsScreen();
    Frame()->ConfirmButton().Click();
    // No frame runs between the clicks, so the second is held off only by what the first did at
    // once: the button is disabled without a frame passing.
    Frame()->ConfirmButton().Click();
    EXPECT_FALSE(Frame()->ConfirmButton().enabled());
    harness.RunFor(1.0);

    // A second chain would show as further requests, a second log line or a second product
    // information scene.
    EXPECT_EQ(harness.Permissions().requested,
              (std::vector<std::string>{Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT, Permissions::RECORD_AUDIO}));
    EXPECT_EQ(log.Count("Microphone permissions granted"), 1u);
    EXPECT_EQ(LoadedCount(Scene::ProductInfo), 1);
}
