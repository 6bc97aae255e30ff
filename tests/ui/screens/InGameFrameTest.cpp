/*
 * Checks the frame around the play screen: safe-area anchors, the tutorial's step count, and a
 * play scene that lacks its connectivity. The safe-area tests write the display size and safe area
 * into the harness's device, then call Wake() or Update() to make the container read them. The
 * last test registers and loads a scene of its own and runs frames before it looks at the log, the
 * tutorial and the buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "common/Errors.h"
#include "preferences/PreferencesStore.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/screens/Header.h"
#include "ui/screens/InGameAnimationController.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/SafeAreaContainer.h"
#include "ui/screens/Tutorial.h"
#include "ui/screens/TutorialStep.h"

using namespace toytrain;
using preferences::PreferencesStore;
using screens::Header;
using screens::InGameAnimationController;
using screens::InGameScreen;
using screens::SafeAreaContainer;
using screens::Tutorial;
using screens::TutorialStep;
using screens::testing::ScreensTest;

namespace {
class InGameFrameTest : public ScreensTest {
protected:
    // Makes steps that differ just in their name (item0, item1, ...) and hands over ownership, as
    // the tutorial takes them as unique pointers.
    static std::vector<std::unique_ptr<TutorialStep>> Steps(int count)
    {
        std::vector<std::unique_ptr<TutorialStep>> steps;
        for (int i = 0; i < count; ++i) steps.push_back(std::make_unique<TutorialStep>("item" + std::to_string(i), "sound_tap"));
        return steps;
    }
};

// The anchors are fractions of the display with y counted from the bottom edge; rect counts y from
// the top, so its y is 1 minus the upper anchor's y.
struct SafeAreaCase {
    std::string name;
    platform::SafeAreaRect area;
    bool ignoreY;
    QPointF anchorMin;
    QPointF anchorMax;
    QRectF rect;
};
}  // namespace

TEST_F(InGameFrameTest, TheSafeAreaContainerSpansTheSafeAreaRelativeToTheDisplay)
{
    harness.Device().displayWidth = 2000;
    harness.Device().displayHeight = 1000;
    // In the second case 100 / 2000 and 50 / 1000 give the lower anchor (0.05, 0.05). In the third
    // the right edge is (100 + 1800) / 2000 = 0.95, and the ignored height leaves y spanning 0 to
    // 1.
    const std::vector<SafeAreaCase> cases{
        {"the full display", {0, 0, 2000, 1000}, false, {0, 0}, {1, 1}, {0, 0, 1, 1}},
        {"a cut-out on the left and a bar below", {100, 50, 1900, 950}, false, {0.05, 0.05}, {1, 1}, {0.05, 0, 0.95, 0.95}},
        {"a cut-out on each side, the height ignored", {100, 50, 1800, 900}, true, {0.05, 0}, {0.95, 1}, {0.05, 0, 0.9, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.Device().safeArea = c.area;
        SafeAreaContainer container(c.ignoreY);
        container.Wake();
        EXPECT_EQ(container.AnchorMin(), c.anchorMin);
        EXPECT_EQ(container.AnchorMax(), c.anchorMax);
        EXPECT_EQ(container.rect(), c.rect);
    }
}

TEST_F(InGameFrameTest, TheSafeAreaFollowsTheDisplayEveryFrameAndKeepsItsAnchorsWithoutADisplay)
{
    SafeAreaContainer container(false);
    container.Wake();
    // On a display 1080 wide, 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9.
    harness.Device().safeArea = {108, 0, 864, 1920};
    container.Update();
    EXPECT_EQ(container.AnchorMin(), QPointF(0.1, 0));
    EXPECT_EQ(container.AnchorMax(), QPointF(0.9, 1));

    harness.Device().displayWidth = 0;
    // Two frames without a width must log the complaint once, not once per frame.
    container.Update();
    container.Update();
    EXPECT_EQ(container.AnchorMin(), QPointF(0.1, 0));
    EXPECT_EQ(log.Count("The display reports no size (0 x 1920); the safe area keeps its anchors."), 1);
}

TEST_F(InGameFrameTest, ATutorialNeedsOneStepPerCatalogueText)
{
    try {
        Tutorial tutorial(Steps(2));
        FAIL() << "two steps were taken";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "The tutorial needs one step per text of its catalogue: 3 steps, not 2.");
    }
}

TEST_F(InGameFrameTest, AFrameWithoutAConnectivityLogsTheErrorAndStartsNothing)
{
    // The header and the screen take pointers to other components, so those have to be added
    // before them.
    engine::SceneManager::RegisterScene("FrameWithoutLink", [](engine::Scene& scene) {
        auto* lamp = scene.Add<linkstatus::ConnectionStatusLed>();
        auto* animations = scene.Add<InGameAnimationController>(InGameAnimationController::Setup{});
        auto* remoteControl = scene.Add<remotecontrol::InGameScreenRemoteControl>(nullptr);
        auto* header = scene.Add<Header>(lamp, animations, remoteControl, "sound_train_connected");
        auto* tutorial = scene.Add<Tutorial>(Steps(3));
        scene.Add<InGameScreen>(header, remoteControl, tutorial, nullptr);
    });
    engine::SceneManager::LoadScene("FrameWithoutLink");
    harness.RunFrames(2);

    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "Instance of type TavoConnectivity not found. Exactly one instance is expected to exist in the scene."));
    // Had the screen started in spite of the error, the tutorial would be showing and would have
    // been marked as seen.
    EXPECT_FALSE(Find<Tutorial>()->visible());
    EXPECT_FALSE(PreferencesStore::HasSeenTutorial());
    Find<InGameScreen>()->homeButton()->tap();
    PressBackKey();
    harness.RunFrames(1);
    EXPECT_EQ(Played("sound_tap"), 0);
    EXPECT_FALSE(IsLoaded(Scene::ReallyDisconnect));
}
