/*
 * Checks how the navigator turns scene values into names and how its load, add, remove and replace
 * requests change the set of loaded scenes. Requests only take effect in the next frame, so the
 * tests make a request, run a frame and then compare the loaded names. The fixture registers
 * scenes whose probe writes to a shared journal, as do the loaded and unloaded events, which makes
 * the order of steps within a frame visible.
 */
#include "ui/navigation/Navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

using namespace toytrain::navigation;
using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::Component;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;

namespace {
// Keeps the scene manager's own order, so comparing the result checks the order of the scenes as
// well as which ones are loaded.
std::vector<std::string> LoadedSceneNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->Name());
    return names;
}

/// Notes, as its scene is built, which scenes the navigator reports as loaded.
struct LoadProbe : Component {
    std::vector<std::string>* journal;
    std::string label;
    LoadProbe(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    void Awake() override
    {
        // A navigator made on the spot gives the same answers as the fixture's, because loaded
        // scenes are looked up and not remembered per navigator.
        const Navigator navigator;
        journal->push_back(label + " built; MainMenu loaded=" + (navigator.IsSceneLoaded(Scene::MainMenu) ? "yes" : "no"));
    }
};

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int value = 0; value <= 16; ++value) {
            const auto scene = static_cast<Scene>(value);
            const auto label = ToString(scene);
            // The label is captured by value because the factory runs long after this turn of the
            // loop has ended.
            SceneManager::RegisterScene(*Navigator::GetSceneName(scene), [this, label](toytrain::engine::Scene& s) {
                s.Add<LoadProbe>(&journal, label);
            });
        }
        SceneManager::SceneLoaded.Add(this, [this](toytrain::engine::Scene& s) { journal.push_back("loaded " + s.Name()); });
        SceneManager::SceneUnloaded.Add(this, [this](const std::string& name) { journal.push_back("unloaded " + name); });
    }

    // Declared before the harness and so destroyed after it: the probes and event handlers write
    // here, and the journal must outlive the scenes.
    std::vector<std::string> journal;
    Harness harness;
    Navigator navigator;
};
}  // namespace

// The names are spelled out because they follow no single pattern: ParentalCheck becomes
// ParentalCheckOverlayScreen, while ReallyQuit becomes ReallyQuitScreen.
TEST(NavigatorNames, EverySceneHasItsFixedNameAndValue)
{
    const struct {
        Scene scene;
        int value;
        const char* enumName;
        const char* sceneName;
    } cases[] = {
        {Scene::Splash, 0, "Splash", "SplashScreen"},
        {Scene::Permissions, 1, "Permissions", "PermissionsScreen"},
        {Scene::ProductInfo, 2, "ProductInfo", "ProductInfoOverlayScreen"},
        {Scene::ProductInfoDetails, 3, "ProductInfoDetails", "ProductInfoDetailsOverlayScreen"},
        {Scene::MainMenu, 4, "MainMenu", "MainMenuScreen"},
        {Scene::ParentalCheck, 5, "ParentalCheck", "ParentalCheckOverlayScreen"},
        {Scene::Parental, 6, "Parental", "ParentalScreen"},
        {Scene::Loading, 7, "Loading", "LoadingScreen"},
        {Scene::InGame, 8, "InGame", "InGameScreen"},
        {Scene::BluetoothError, 9, "BluetoothError", "BluetoothErrorOverlayScreen"},
        {Scene::EngineError, 10, "EngineError", "EngineErrorOverlayScreen"},
        {Scene::ConfirmationOverlay, 11, "ConfirmationOverlay", "ConfirmationOverlayScreen"},
        {Scene::ReallyDisconnect, 12, "ReallyDisconnect", "ReallyDisconnectScreen"},
        {Scene::MicrophoneError, 13, "MicrophoneError", "MicrophoneErrorScreen"},
        {Scene::ReallyQuit, 14, "ReallyQuit", "ReallyQuitScreen"},
        {Scene::MissingPackage, 15, "MissingPackage", "MissingPackageOverlayScreen"},
        {Scene::NewProductsOverlay, 16, "NewProductsOverlay", "NewProductsOverlayScreen"},
        {Scene::Page, 17, "Page", "PageOverlayScreen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.scene), c.value);
        EXPECT_EQ(ToString(c.scene), c.enumName);
        EXPECT_EQ(Navigator::GetSceneName(c.scene), c.sceneName);
    }
}

TEST(NavigatorNames, AValueOutsideTheListHasNoNameAndIsReported)
{
    Harness harness;
    // These are the values just past the last scene, 17, and just before the first, 0. Each gets a
    // fresh capture, so exactly one error line is expected per value.
    for (int value : {18, -1}) {
        LogCapture capture;
        EXPECT_FALSE(Navigator::GetSceneName(static_cast<Scene>(value)).has_value());
        EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{std::to_string(value) + " is not a valid value for Scene"}));
        // Unlike GetSceneName, ToString still gives a text for an unknown value: its number, such
        // as "18".
        EXPECT_EQ(ToString(static_cast<Scene>(value)), std::to_string(value));
    }
}

TEST_F(NavigatorTest, AnInvalidSceneLoadsUnloadsAndFindsNothing)
{
    navigator.LoadScene(Scene::MainMenu);
    harness.RunFrames(1);
    const auto invalid = static_cast<Scene>(42);
    // A valid load would drop the main menu, so finding it still there below shows that the
    // request was discarded entirely.
    navigator.LoadScene(invalid);
    navigator.AddScene(invalid);
    navigator.RemoveScene(invalid);
    EXPECT_FALSE(navigator.IsSceneLoaded(invalid));
    harness.RunFrames(1);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"MainMenuScreen"}));
}

TEST_F(NavigatorTest, LoadLeavesTheSceneAloneWhileAddAndRemoveWorkBesideTheOthers)
{
    navigator.LoadScene(Scene::MainMenu);
    EXPECT_FALSE(navigator.IsSceneLoaded(Scene::MainMenu));
    harness.RunFrames(1);
    navigator.AddScene(Scene::ReallyQuit);
    navigator.AddScene(Scene::ParentalCheck);
    harness.RunFrames(1);
    // Added scenes come after those already loaded, in the order they were asked for.
    EXPECT_EQ(LoadedSceneNames(),
              (std::vector<std::string>{"MainMenuScreen", "ReallyQuitScreen", "ParentalCheckOverlayScreen"}));
    navigator.RemoveScene(Scene::ReallyQuit);
    harness.RunFrames(1);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"MainMenuScreen", "ParentalCheckOverlayScreen"}));
    // Load, unlike add, clears everything else, including the overlay that is still open.
    navigator.LoadScene(Scene::Loading);
    harness.RunFrames(1);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"LoadingScreen"}));
}

TEST_F(NavigatorTest, ReplaceSceneBuildsTheNewSceneWhileTheOldOneIsStillLoaded)
{
    // A load and an add asked for in the same frame are both carried out, and the added scene
    // survives the load.
    navigator.LoadScene(Scene::Splash);
    navigator.AddScene(Scene::MainMenu);
    harness.RunFrames(1);
    // Drops the entries from the set-up, so the journal holds only what the replacement does.
    journal.clear();

    navigator.ReplaceScene(Scene::MainMenu, Scene::Parental);
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::MainMenu));
    EXPECT_FALSE(navigator.IsSceneLoaded(Scene::Parental));
    harness.RunFrames(1);
    // The new scene is built and reported as loaded before the old one is unloaded, so there is no
    // moment without either of them.
    EXPECT_EQ(journal, (std::vector<std::string>{"Parental built; MainMenu loaded=yes", "loaded ParentalScreen",
                                                 "unloaded MainMenuScreen"}));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"SplashScreen", "ParentalScreen"}));
}

TEST_F(NavigatorTest, ASceneRemovedInThisFrameIsStillLoadedUntilTheNextFrame)
{
    navigator.LoadScene(Scene::MainMenu);
    harness.RunFrames(1);
    navigator.RemoveScene(Scene::MainMenu);
    EXPECT_TRUE(navigator.IsSceneLoaded(Scene::MainMenu));
    harness.RunFrames(1);
    EXPECT_FALSE(navigator.IsSceneLoaded(Scene::MainMenu));
}

TEST_F(NavigatorTest, NamesAreComparedExactly)
{
    // Differs from the main menu's scene name only in case, so a comparison that ignored case
    // would wrongly find the main menu loaded.
    SceneManager::RegisterScene("mainmenuscreen", [](toytrain::engine::Scene&) {});
    SceneManager::LoadScene("mainmenuscreen");
    harness.RunFrames(1);
    EXPECT_FALSE(navigator.IsSceneLoaded(Scene::MainMenu));
}
