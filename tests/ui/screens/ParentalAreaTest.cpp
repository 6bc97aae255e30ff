/*
 * Follows a parent's way through the app: from the menu through a gate that opens when a light is
 * held, to the parental screen, and from there to a confirmation, the product details or a help or
 * privacy page. OpenGate and OpenParentalScreen walk that way, and the tests then press buttons,
 * let simulated time pass and compare the stack of loaded scenes. The train action chosen on the
 * parental screen is kept outside the scenes in PendingTrainAction, which the confirmation reads
 * for its texts and a cancel clears. Tests that need pages of their own replace the asset reader
 * before they open the screen.
 */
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
#include "ui/screens/PageOverlayScreen.h"
#include "ui/screens/PageRichText.h"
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
using screens::PageOverlayScreen;
using screens::ParentalCheckOverlayScreen;
using screens::ParentalScreen;
using screens::testing::ScreensTest;

namespace {
class ParentalAreaTest : public ScreensTest {
protected:
    // With frames of 0.05 s the two-second hold takes 40 frames, so the timing tests can stop a
    // frame or two short of a limit.
    ParentalAreaTest() { harness.SetFrameSeconds(0.05); }

    /// The menu with its gate open, the products of this run already told about.
    ParentalCheckOverlayScreen* OpenGate()
    {
        Open(Scene::MainMenu);
        harness.RunFrames(1);
        // The notice comes up only at the first menu of a run, so a second call finds none;
        // pressing the back key then would open the quit question instead.
        if (IsLoaded(Scene::NewProductsOverlay)) PressBackKey();
        harness.RunFrames(1);
        // Taken anew on each call, because opening the menu scene again creates another menu.
        menu = Find<MainMenuScreen>();
        menu->parentalGateButton()->tap();
        harness.RunFrames(2);
        return Find<ParentalCheckOverlayScreen>();
    }

    /// Through the gate to the parental screen.
    ParentalScreen* OpenParentalScreen()
    {
        auto* gate = OpenGate();
        // The light is pressed and not released. The two-second hold and the one-second green
        // delay make 3 s, which fits into the 4 s allowed below.
        gate->signalLightPressed();
        harness.RunUntil([] { return Find<ParentalScreen>() != nullptr; }, 4.0);
        harness.RunFrames(1);
        // Null if the gate did not open in that time.
        return Find<ParentalScreen>();
    }

    // Looked up on each call, since every opening creates a new confirmation and an old pointer
    // would not survive a cancel.
    ConfirmationOverlayScreen* Confirmation() { return Find<ConfirmationOverlayScreen>(); }

    static Overlay* FrameOf(Scene scene)
    {
        // The parental screen, its confirmation and the pages each have a frame and can be loaded
        // together, so the owning scene's name picks the right one. The result is null while that
        // scene is not loaded.
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        return nullptr;
    }

    // Set by OpenGate and null before it, so tests may use it only after OpenGate or
    // OpenParentalScreen.
    MainMenuScreen* menu = nullptr;
};
}  // namespace

TEST_F(ParentalAreaTest, ReleasingTheLightBeforeTwoSecondsTapsAndKeepsItRed)
{
    auto* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    // With no confirm button, the light is the only way forward.
    EXPECT_FALSE(FrameOf(Scene::ParentalCheck)->ConfirmButton().visible());
    EXPECT_EQ(gate->headline(), Text(LocalizedStrings::ParentalCheckOverlayScreen::Headline));
    EXPECT_EQ(gate->content(), Text(LocalizedStrings::ParentalCheckOverlayScreen::Content));
    const int taps = Played("sound_tap");
    gate->signalLightPressed();
    // 1.9 s is 38 frames, two short of the hold.
    harness.RunFor(1.9);
    gate->signalLightReleased();
    // Long enough for the rest of a hold and the green delay, so a count that went on after the
    // release would show here.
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
    // The running time goes 1.95 s (red), 2.05 s (green), 2.95 s (gate still there) and 3.15 s
    // (parental screen loaded), which encloses both the two-second hold and the one-second delay.
    harness.RunFor(1.95);
    EXPECT_FALSE(gate->signalLightGreen());
    harness.RunFor(0.1);
    EXPECT_TRUE(gate->signalLightGreen());
    harness.RunFor(0.9);
    EXPECT_FALSE(IsLoaded(Scene::Parental));
    harness.RunFor(0.2);

    EXPECT_EQ(confirms, 1);
    // The gate is replaced while the menu stays loaded underneath.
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
    // Half a second into the green delay, with about as much left.
    harness.RunFor(2.5);
    ASSERT_TRUE(gate->signalLightGreen());
    PressBackKey();
    // Well beyond the rest of the delay, so a timer still running would have opened the parental
    // screen by now.
    harness.RunFor(2.0);

    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ParentalAreaTest, CancellingTheGateInTheLastFrameOfTheGreenDelayStillOpensNothing)
{
    auto* gate = OpenGate();
    gate->signalLightPressed();
    // Stopping at the first green frame gives an exact start for the delay. The wait that follows
    // ends just over a frame before the delay does: for a delay of 1 s, 1 - 0.05 - 0.001 = 0.949
    // s.
    ASSERT_TRUE(harness.RunUntil([&] { return gate->signalLightGreen(); }, 3.0));
    // The delay ends in the frame in which the cancel is pressed.
    harness.RunFor(ParentalCheckOverlayScreen::GreenDelaySeconds - harness.FrameSeconds() - 0.001);
    // Makes sure the delay has not run out yet, as the test would otherwise prove nothing.
    ASSERT_TRUE(IsLoaded(Scene::ParentalCheck));
    // The key goes straight to the engine's input and is handled by the frames that follow, so it
    // meets the end of the delay.
    engine::Input::PressBackKey();
    harness.RunFor(1.0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(ParentalAreaTest, TheParentalScreenShowsTheNewProductsMarkerOnTheFirstVisitOnly)
{
    auto* parental = OpenParentalScreen();
    ASSERT_NE(parental, nullptr);
    // The marker shows although the preference already counts the products as seen: the visit
    // itself marks them, and the marker keeps the state from before.
    EXPECT_TRUE(parental->newProductsMarkerVisible());
    EXPECT_FALSE(PreferencesStore::NewProductsAvailable());
    EXPECT_EQ(parental->headline(), Text(LocalizedStrings::ParentalScreen::Headline));
    EXPECT_EQ(parental->factoryResetButton()->text(), Text(LocalizedStrings::ParentalScreen::ResetButton));
    EXPECT_EQ(parental->productInfoButton()->text(), Text(LocalizedStrings::ParentalScreen::ProductInfoButton));
    EXPECT_TRUE(parental->helpButton()->showingLinkIcon());
    EXPECT_FALSE(parental->factoryResetButton()->showingLinkIcon());
    EXPECT_FALSE(parental->updateTrainButton()->showingLinkIcon());
    // The menu's bubble does not follow the preference by itself; it stays until the parental
    // screen closes.
    EXPECT_TRUE(menu->newProductsBubbleVisible());

    FrameOf(Scene::Parental)->CancelButton().Click();
    harness.RunFrames(1);
    EXPECT_FALSE(IsLoaded(Scene::Parental));
    EXPECT_FALSE(menu->newProductsBubbleVisible()) << "closing refreshes the bubble";

    // Goes through a newly opened menu and gate, so the marker is decided again, now from the
    // changed preference.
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
    // One row for each action that the confirmation can show, with the texts and the visibility of
    // the pictures expected for it.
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
    // Both rounds use the same parental screen, which works because a cancel returns to it.
    for (const auto& c : cases) {
        (c.reset ? parental->factoryResetButton() : parental->updateTrainButton())->tap();
        harness.RunFrames(2);
        // The action has to be recorded by the time the confirmation is open, since its texts
        // depend on it.
        EXPECT_EQ(PendingTrainAction::Get(), c.action);
        ASSERT_NE(Confirmation(), nullptr);
        EXPECT_EQ(Confirmation()->headline(), c.headline);
        EXPECT_EQ(Confirmation()->content(), c.content);
        EXPECT_EQ(Confirmation()->newProductsImagesVisible(), c.newProductsImages);
        // The list of pictures is the same for both actions; only its visibility differs.
        EXPECT_EQ(Confirmation()->newProductsPictures(), (QStringList{"toys/moonlit_station", "toys/dusk_tunnel"}));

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
    // The menu, the parental screen and the confirmation are all gone, yet the action is still
    // pending after the change of scene.
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"LoadingScreen"});
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::FactoryReset);
}

TEST_F(ParentalAreaTest, ADoubleTapOnResetOpensOneConfirmationUntilItEnds)
{
    auto* parental = OpenParentalScreen();
    // Three taps without a frame between them: the first wins, and the later tap on update must
    // not overwrite the pending reset.
    parental->factoryResetButton()->tap();
    parental->factoryResetButton()->tap();
    parental->updateTrainButton()->tap();
    harness.RunFrames(3);
    EXPECT_EQ(LoadedCount(Scene::ConfirmationOverlay), 1);
    EXPECT_EQ(PendingTrainAction::Get(), TrainConnectAction::FactoryReset);

    FrameOf(Scene::ConfirmationOverlay)->CancelButton().Click();
    harness.RunFrames(1);
    // The same button that was ignored above now works, so the block ends with the dialog.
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
    // The flag must fall here too, or the options would stay blocked after a back key.
    EXPECT_FALSE(parental->IsConfirmationShown());
}

TEST_F(ParentalAreaTest, AConfirmationWithNothingPendingLogsTheErrorAndShowsNoTexts)
{
    // The scene is added directly, with no option tapped before it, so no action is pending.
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
    // The flag is the menu's, which shows that the menu owns the dialog although the parental
    // screen asked for it.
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
    // Menu and parental screen both lie under the dialog and would each react to the key if it
    // reached them.
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));
    EXPECT_FALSE(menu->IsOverlayShown());

    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenuScreen"}) << "the next back key closes the parents' area";
}

TEST_F(ParentalAreaTest, TheWebOptionsShowTheShippedPageOfTheLanguageInTheAppAndOpenNoBrowser)
{
    // A temporary folder takes the place of the app's assets, so that the text of each page can
    // name its language.
    const auto pages = std::filesystem::path(::testing::TempDir()) / "parental-pages";
    for (const char* language : ExternalLinks::PageLanguages) {
        std::filesystem::create_directories(pages / "pages" / language);
        for (const char* page : {"help", "privacy"}) {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the app reads it.
            std::ofstream(pages / "pages" / language / (std::string(page) + ".html"))
                << "<html><body><h1>" << language << " " << page << "</h1><p>Text</p></body></html>";
        }
    }
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(pages));
    auto* parental = OpenParentalScreen();
    // Case does not matter, so "EN" finds en, and a language without pages, such as "es" or
    // "zh-Hans", falls back to English.
    const struct {
        const char* language;
        const char* pages;
    } cases[] = {{"de", "de"}, {"EN", "en"}, {"fr", "fr"}, {"sv", "sv"}, {"ja", "ja"}, {"es", "en"}, {"zh-Hans", "en"}};
    for (const auto& c : cases) {
        // The language changes while the parental screen stays open, so the page has to be chosen
        // at the tap and not when the screen opens.
        InternationalizationManager::SetLanguage(c.language);
        for (const char* page : {"help", "privacy"}) {
            (std::string(page) == "help" ? parental->helpButton() : parental->imprintAndPrivacyButton())->tap();
            harness.RunFrames(2);
            auto* shown = Find<PageOverlayScreen>();
            ASSERT_NE(shown, nullptr) << c.language << " " << page;
            EXPECT_EQ(shown->page().toStdString(), std::string("pages/") + c.pages + "/" + page + ".html");
            // The heading written above names language and page, so "de help" proves which file
            // was read and not merely which path was asked for.
            EXPECT_EQ(shown->headline().toStdString(), std::string(c.pages) + " " + page);
            EXPECT_EQ(shown->body(), "<p>Text</p>");
            EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen", "PageOverlayScreen"}));
            PressBackKey();
            harness.RunFrames(1);
            EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"})) << "back closes the page only";
        }
    }
    EXPECT_TRUE(harness.Device().openedUrls.empty());
}

TEST_F(ParentalAreaTest, APageClosesByItsButtonWithCancelAndADoubleTapShowsItOnce)
{
    auto* parental = OpenParentalScreen();
    parental->helpButton()->tap();
    // No frame runs between the three taps, so the later ones come while the first page is only
    // requested.
    parental->helpButton()->tap();
    parental->imprintAndPrivacyButton()->tap();
    harness.RunFrames(3);
    EXPECT_EQ(LoadedCount(Scene::Page), 1);
    auto* page = Find<PageOverlayScreen>();
    ASSERT_NE(page, nullptr);
    // The first tap decides, so the help page shows and not the privacy page tapped last.
    EXPECT_EQ(page->page().toStdString(), ExternalLinks::GetLocalizedHelpPage("en"));
    EXPECT_FALSE(FrameOf(Scene::Page)->ConfirmButton().visible());
    int confirms = 0;
    int cancels = 0;
    page->Confirm.Add(&confirms, [&] { ++confirms; });
    page->Cancel.Add(&cancels, [&] { ++cancels; });
    FrameOf(Scene::Page)->CancelButton().Click();
    // A second click in the same frame must not raise Cancel again.
    FrameOf(Scene::Page)->CancelButton().Click();
    harness.RunFrames(1);
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainMenuScreen", "ParentalScreen"}));

    parental->imprintAndPrivacyButton()->tap();
    harness.RunFrames(2);
    ASSERT_NE(Find<PageOverlayScreen>(), nullptr) << "the options act again once the page closed";
    EXPECT_EQ(Find<PageOverlayScreen>()->page().toStdString(), ExternalLinks::GetLocalizedImprintPage("en"));
}

TEST_F(ParentalAreaTest, ALinkToAShippedPageShowsItInTheAppAndOnlyALinkOutOfTheAppOpensTheBrowser)
{
    const auto pages = std::filesystem::path(::testing::TempDir()) / "linked-pages";
    std::filesystem::create_directories(pages / "pages" / "en");
    std::ofstream(pages / "pages" / "en" / "help.html") << "<h1>Help</h1><p><a href=\"privacy.html#top\">Privacy</a></p>";
    std::ofstream(pages / "pages" / "en" / "privacy.html") << "<h1>Privacy</h1><p><a href=\"help.html\">Help</a></p>";
    // Set before the help button is tapped, since the page is read from these assets.
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(pages));
    OpenParentalScreen()->helpButton()->tap();
    harness.RunFrames(2);
    auto* page = Find<PageOverlayScreen>();
    ASSERT_NE(page, nullptr);

    // Calls the link handler directly, as a tap on the link would need a drawn page.
    page->openLink("privacy.html#top");
    // No frame has run and the pointer is the same, so the new page replaces the old one inside
    // the open overlay. The fragment is not part of the path.
    EXPECT_EQ(page->page().toStdString(), "pages/en/privacy.html");
    EXPECT_EQ(page->headline(), "Privacy");
    page->openLink("https://example.org/toys?a=1");
    page->openLink("mailto:help@example.org");
    EXPECT_EQ(harness.Device().openedUrls, (std::vector<std::string>{"https://example.org/toys?a=1", "mailto:help@example.org"}));
    // The overlay now shows the privacy page, so links resolve against it and the warning names
    // it, not the help page opened first.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "../../sounds/x.wav", "/pages/en/help.html", "../../../up.html"}) {
        page->openLink(refused);
        EXPECT_TRUE(log.Contains(common::LogLevel::Warning,
                                 std::string("The link ") + refused + " on the page pages/en/privacy.html leads nowhere the app shows."))
            << refused;
    }
    // A link within the page changes nothing: same page, and still only the two addresses opened
    // before.
    page->openLink("#top");
    EXPECT_EQ(page->page().toStdString(), "pages/en/privacy.html");
    EXPECT_EQ(harness.Device().openedUrls.size(), 2u);
    EXPECT_TRUE(IsLoaded(Scene::Page));
}

TEST_F(ParentalAreaTest, APageThatCannotBeReadSaysSoUnderTheOptionsNameAndLogsWhy)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "unreadable-pages";
    // Creates a folder with the page's name. The help page does not exist at all, so the two
    // buttons meet two different failures.
    std::filesystem::create_directories(folder / "pages" / "en" / "privacy.html");
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(folder));
    auto* parental = OpenParentalScreen();
    for (auto* button : {parental->helpButton(), parental->imprintAndPrivacyButton()}) {
        button->tap();
        harness.RunFrames(2);
        auto* page = Find<PageOverlayScreen>();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->readable());
        // Without a page there is no heading to show, so the text of the tapped button stands in.
        EXPECT_EQ(page->headline(), button->text());
        // The body is markup, so the plain message has to be escaped.
        EXPECT_EQ(page->body(), Text(LocalizedStrings::PageOverlayScreen::Unavailable).toHtmlEscaped());
        PressBackKey();
        harness.RunFrames(1);
        EXPECT_FALSE(IsLoaded(Scene::Page));
    }
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The page pages/en/help.html is not shipped with the app."));
    // One error for each page, the missing one and the one that is a folder.
    EXPECT_EQ(log.Lines(common::LogLevel::Error).size(), 2u) << "the folder in place of the privacy page is reported too";
    EXPECT_TRUE(harness.Device().openedUrls.empty());
}

TEST_F(ParentalAreaTest, EveryPageLanguageShipsBothPagesWithoutOutsideAddressesAndTheHelpShowsTheButtonsIcons)
{
    for (const char* language : ExternalLinks::PageLanguages) {
        for (const auto& page : {ExternalLinks::GetLocalizedHelpPage(language), ExternalLinks::GetLocalizedImprintPage(language)}) {
            // No asset reader is set in this test, so it reads the pages the test bed provides.
            const auto content = platform::Services::Assets().Read(page);
            ASSERT_TRUE(content.has_value()) << page;
            const std::string text(content->begin(), content->end());
            EXPECT_NE(text.find("<html lang=\"" + std::string(language) + "\">"), std::string::npos) << page;
            // Searching for "http" finds both http and https addresses, in links as well as in
            // plain text.
            EXPECT_EQ(text.find("http"), std::string::npos) << page;
            const auto converted = screens::PageRichText::Convert(text, page, 40);
            EXPECT_FALSE(converted.headline.empty()) << page;
            // Every picture the page names is the app's art, and is there.
            for (std::size_t at = converted.body.find("<img src=\""); at != std::string::npos;
                 at = converted.body.find("<img src=\"", at + 1)) {
                // 10 is the length of the searched text up to and including the opening quote. The
                // source runs from there to the next quote, for example icons/home.svg.
                const std::size_t start = at + 10;
                const std::string source = converted.body.substr(start, converted.body.find('"', start) - start);
                // Convert writes sources without their leading art/, so it is put back to find the
                // file.
                EXPECT_TRUE(platform::Services::Assets().Exists("art/" + source)) << page << ": " << source;
            }
            if (page == ExternalLinks::GetLocalizedHelpPage(language)) {
                // Looked for in the converted text, so an icon counts only if the conversion kept
                // it as a picture.
                for (const char* icon : {"icons/retry.svg", "icons/confirm.svg", "icons/home.svg", "icons/play.svg",
                                         "icons/remote_control.svg", "icons/parents.svg"}) {
                    EXPECT_NE(converted.body.find(std::string("<img src=\"") + icon + "\""), std::string::npos) << page << ": " << icon;
                }
            }
        }
    }
}
