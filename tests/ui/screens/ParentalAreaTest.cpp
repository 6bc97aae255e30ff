#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "platform/Services.h"
#include "preferences/PreferencesStore.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/screens/ConfirmationOverlayScreen.h"
#include "ui/screens/ExternalLinks.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/ParentalScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"

using namespace toytrain;
using common::TrainConnectAction;
using localisation::InternationalizationManager;
using localisation::LocalizedStrings;
using navigation::Overlay;
using navigation::PendingTrainAction;
using navigation::Scene;
using preferences::PreferencesStore;
using screens::ConfirmationOverlayScreen;
using screens::ExternalLinks;
using screens::MainMenuScreen;
using screens::ParentalCheckOverlayScreen;
using screens::ParentalScreen;
using screens::testing::ScreensTest;

namespace {
class ParentalAreaTest : public ScreensTest {
protected:
    ParentalAreaTest() { harness.SetFrameSeconds(0.05); }

    /// The menu with its gate open, the products of this run already told about.
    ParentalCheckOverlayScreen* OpenGate()
    {
        Open(Scene::MainMenu);
        harness.RunFrames(1);
        if (IsLoaded(Scene::NewProductsOverlay)) PressBackKey();
        harness.RunFrames(1);
        menu = Find<MainMenuScreen>();
        menu->parentalGateButton()->tap();
        harness.RunFrames(2);
        return Find<ParentalCheckOverlayScreen>();
    }

    /// Through the gate to the parental screen.
    ParentalScreen* OpenParentalScreen()
    {
        auto* gate = OpenGate();
        gate->signalLightPressed();
        harness.RunUntil([] { return Find<ParentalScreen>() != nullptr; }, 4.0);
        harness.RunFrames(1);
        return Find<ParentalScreen>();
    }

    ConfirmationOverlayScreen* Confirmation() { return Find<ConfirmationOverlayScreen>(); }

    static Overlay* FrameOf(Scene scene)
    {
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        return nullptr;
    }

    MainMenuScreen* menu = nullptr;
};
}  // namespace

TEST_F(ParentalAreaTest, ReleasingTheLightBeforeTwoSecondsTapsAndKeepsItRed)
{
    auto* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(FrameOf(Scene::ParentalCheck)->ConfirmButton().IsActive());
    EXPECT_EQ(gate->headline(), Text(LocalizedStrings::ParentalCheckOverlayScreen::Headline));
    EXPECT_EQ(gate->content(), Text(LocalizedStrings::ParentalCheckOverlayScreen::Content));
    const int taps = Played("sound_tap");
    gate->signalLightPressed();
    harness.RunFor(1.9);
    gate->signalLightReleased();
    harness.RunFor(3.0);

    EXPECT_EQ(Played("sound_tap"), taps + 1);
    EXPECT_FALSE(gate->signalLightGreen());
    EXPECT_TRUE(IsLoaded(Scene::ParentalCheck));
    EXPECT_FALSE(IsLoaded(Scene::Parental));
}

TEST_F(ParentalAreaTest, HoldingTheLightTwoSecondsTurnsItGreenAndASecondLaterTheParentalScreenReplacesTheGate)
{
    auto* gate = OpenGate();
    int confirms = 0;
    gate->Confirm.Add(&confirms, [&] { ++confirms; });
    gate->signalLightPressed();
    harness.RunFor(1.95);
    EXPECT_FALSE(gate->signalLightGreen());
    harness.RunFor(0.1);
    EXPECT_TRUE(gate->signalLightGreen());
    harness.RunFor(0.9);
    EXPECT_FALSE(IsLoaded(Scene::Parental));
    harness.RunFor(0.2);

    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));
    EXPECT_FALSE(menu->IsOverlayShown());
}

TEST_F(ParentalAreaTest, TheBackKeyDuringTheGreenDelayClosesTheGateForGood)
{
    auto* gate = OpenGate();
    int confirms = 0;
    int cancels = 0;
    gate->Confirm.Add(&confirms, [&] { ++confirms; });
    gate->Cancel.Add(&cancels, [&] { ++cancels; });
    gate->signalLightPressed();
    harness.RunFor(2.5);
    ASSERT_TRUE(gate->signalLightGreen());
    PressBackKey();
    harness.RunFor(2.0);

    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ParentalAreaTest, CancellingTheGateInTheLastFrameOfTheGreenDelayStillOpensNothing)
{
    auto* gate = OpenGate();
    gate->signalLightPressed();
    ASSERT_TRUE(harness.RunUntil([&] { return gate->signalLightGreen(); }, 3.0));
    // The delay ends in the frame in which the cancel is pressed.
    harness.RunFor(ParentalCheckOverlayScreen::GreenDelaySeconds - harness.FrameSeconds() - 0.001);
    ASSERT_TRUE(IsLoaded(Scene::ParentalCheck));
    engine::Input::PressBackKey();
    harness.RunFor(1.0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ParentalAreaTest, TheParentalScreenShowsTheNewProductsMarkerOnTheFirstVisitOnly)
{
    auto* parental = OpenParentalScreen();
    ASSERT_NE(parental, nullptr);
    EXPECT_TRUE(parental->newProductsMarkerVisible());
    EXPECT_FALSE(PreferencesStore::NewProductsAvailable());
    EXPECT_EQ(parental->headline(), Text(LocalizedStrings::ParentalScreen::Headline));
    EXPECT_EQ(parental->factoryResetButton()->text(), Text(LocalizedStrings::ParentalScreen::ResetButton));
    EXPECT_EQ(parental->productInfoButton()->text(), Text(LocalizedStrings::ParentalScreen::ProductInfoButton));
    EXPECT_TRUE(parental->helpButton()->showingLinkIcon());
    EXPECT_FALSE(parental->factoryResetButton()->showingLinkIcon());
    EXPECT_FALSE(parental->updateTrainButton()->showingLinkIcon());
    EXPECT_TRUE(menu->newProductsBubbleVisible());

    FrameOf(Scene::Parental)->CancelButton().Click();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::Parental));
    EXPECT_FALSE(menu->newProductsBubbleVisible()) << "closing refreshes the bubble";

    parental = OpenParentalScreen();
    EXPECT_FALSE(parental->newProductsMarkerVisible());
}

TEST_F(ParentalAreaTest, TheBackKeyLeavesTheParentalScreen)
{
    OpenParentalScreen();
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ParentalAreaTest, AResetOrUpdateIsRecordedAndAskedForWithItsTextsAndCancellingForgetsIt)
{
    using Texts = LocalizedStrings::ConfirmationOverlayScreen;
    const struct {
        bool reset;
        TrainConnectAction action;
        QString headline;
        QString content;
        bool newProductsImages;
    } cases[] = {{true, TrainConnectAction::FactoryReset, Text(Texts::FactoryReset::Headline), Text(Texts::FactoryReset::Content), false},
                 {false, TrainConnectAction::TransmitNewContent, Text(Texts::TransmitNewContent::Headline),
                  Text(Texts::TransmitNewContent::Content), true}};
    auto* parental = OpenParentalScreen();
    for (const auto& c : cases) {
        (c.reset ? parental->factoryResetButton() : parental->updateTrainButton())->tap();
        harness.RunFrames(2);
        EXPECT_EQ(PendingTrainAction::Get(), c.action);
        ASSERT_NE(Confirmation(), nullptr);
        EXPECT_EQ(Confirmation()->headline(), c.headline);
        EXPECT_EQ(Confirmation()->content(), c.content);
        EXPECT_EQ(Confirmation()->newProductsImagesVisible(), c.newProductsImages);

        FrameOf(Scene::ConfirmationOverlay)->CancelButton().Click();
        harness.RunFrames(1);
        EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::None);
        EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));
    }
}

TEST_F(ParentalAreaTest, ConfirmingTheResetLoadsTheLoadingScreenWithTheActionPending)
{
    auto* parental = OpenParentalScreen();
    parental->factoryResetButton()->tap();
    harness.RunFrames(2);
    FrameOf(Scene::ConfirmationOverlay)->ConfirmButton().Click();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"LoadingScreen"});
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::FactoryReset);
}

TEST_F(ParentalAreaTest, ADoubleTapOnResetOpensOneConfirmationUntilItEnds)
{
    auto* parental = OpenParentalScreen();
    parental->factoryResetButton()->tap();
    parental->factoryResetButton()->tap();
    parental->updateTrainButton()->tap();
    harness.RunFrames(3);
    EXPECT_EQ(LoadedCount(Scene::ConfirmationOverlay), 1);
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::FactoryReset);

    FrameOf(Scene::ConfirmationOverlay)->CancelButton().Click();
    harness.RunFrames(1);
    parental->updateTrainButton()->tap();
    harness.RunFrames(2);
    EXPECT_EQ(LoadedCount(Scene::ConfirmationOverlay), 1) << "the options act again once the dialog ended";
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::TransmitNewContent);
}

TEST_F(ParentalAreaTest, TheBackKeyWithTheConfirmationOpenClosesOnlyTheConfirmationAsACancel)
{
    auto* parental = OpenParentalScreen();
    parental->updateTrainButton()->tap();
    harness.RunFrames(2);
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::None);
    EXPECT_FALSE(parental->IsConfirmationShown());
}

TEST_F(ParentalAreaTest, AConfirmationWithNothingPendingLogsTheErrorAndShowsNoTexts)
{
    Add(Scene::ConfirmationOverlay);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "ConfirmationOverlayScreen can only show for FactoryReset or TransmitNewContent."));
    EXPECT_TRUE(Confirmation()->headline().isEmpty());
    EXPECT_TRUE(Confirmation()->content().isEmpty());
}

TEST_F(ParentalAreaTest, TheProductInfoOptionOpensTheProductDetailsThroughTheMenu)
{
    auto* parental = OpenParentalScreen();
    parental->productInfoButton()->tap();
    harness.RunFrames(2);
    EXPECT_TRUE(IsLoaded(Scene::ProductInfoDetails));
    EXPECT_TRUE(menu->IsOverlayShown());
}

TEST_F(ParentalAreaTest, TheBackKeyOverTheProductDetailsClosesOnlyTheDetails)
{
    auto* parental = OpenParentalScreen();
    parental->productInfoButton()->tap();
    harness.RunFrames(2);
    ASSERT_TRUE(IsLoaded(Scene::ProductInfoDetails));

    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));
    EXPECT_FALSE(menu->IsOverlayShown());

    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"}) << "the next back key closes the parents' area";
}

TEST_F(ParentalAreaTest, TheWebOptionsOpenTheShippedPageOfTheLanguageAsAFile)
{
    const auto pages = std::filesystem::path(::testing::TempDir()) / "parental-pages";
    for (const char* language : ExternalLinks::PageLanguages) {
        std::filesystem::create_directories(pages / "pages" / language);
        for (const char* page : {"help.html", "privacy.html"}) std::ofstream(pages / "pages" / language / page) << language;
    }
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(pages));
    const auto url = [&](const std::string& language, const char* page) {
        return "file://" + std::filesystem::absolute(pages / "pages" / language / page).generic_string();
    };
    auto* parental = OpenParentalScreen();
    const struct {
        const char* language;
        const char* pages;
    } cases[] = {{"de", "de"}, {"EN", "en"}, {"fr", "fr"}, {"sv", "sv"}, {"ja", "ja"}, {"es", "en"}, {"zh-Hans", "en"}};
    for (const auto& c : cases) {
        InternationalizationManager::SetLanguage(c.language);
        harness.Device().openedUrls.clear();
        parental->helpButton()->tap();
        parental->imprintAndPrivacyButton()->tap();
        EXPECT_EQ(harness.Device().openedUrls, (std::vector<std::string>{url(c.pages, "help.html"), url(c.pages, "privacy.html")}))
            << c.language;
    }
}

TEST_F(ParentalAreaTest, AMissingPageIsLoggedAndOpensNothing)
{
    const auto empty = std::filesystem::path(::testing::TempDir()) / "no-pages";
    std::filesystem::create_directories(empty);
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(empty));
    OpenParentalScreen()->helpButton()->tap();
    EXPECT_TRUE(harness.Device().openedUrls.empty());
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The page pages/en/help.html is not shipped as a file with the app."));
}

TEST_F(ParentalAreaTest, EveryPageLanguageShipsBothPagesWithoutOutsideAddresses)
{
    for (const char* language : ExternalLinks::PageLanguages) {
        for (const auto& page : {ExternalLinks::GetLocalizedHelpPage(language), ExternalLinks::GetLocalizedImprintPage(language)}) {
            const auto content = platform::Services::Assets().Read(page);
            ASSERT_TRUE(content.has_value()) << page;
            const std::string text(content->begin(), content->end());
            EXPECT_NE(text.find("<html lang=\"" + std::string(language) + "\">"), std::string::npos) << page;
            EXPECT_EQ(text.find("http"), std::string::npos) << page;
        }
        EXPECT_TRUE(ExternalLinks::GetLocalizedHelpUrl(language).has_value()) << language;
        EXPECT_TRUE(ExternalLinks::GetLocalizedImprintUrl(language).has_value()) << language;
    }
}
