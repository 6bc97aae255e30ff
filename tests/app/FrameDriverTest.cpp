/*
 * Drives the engine from a Qt window without running the real event loop for frames. FrameDriver
 * tests call Tick or change the window's state and read the results from a probe component in a
 * loaded scene. BackKeyFilter tests send key and mouse events to a window and ask the engine's
 * input whether the back key went down.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>

#include "app/BackKeyFilter.h"
#include "app/FrameDriver.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

// Counts its updates and keeps each pause notice in order, so that a repeated or missing notice
// can be seen.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene is registered before it is loaded by name, and the frame run afterwards lets
        // the load finish, so that probe is set when a test starts.
        engine::SceneManager::RegisterScene("Probe", [this](engine::Scene& scene) { probe = scene.Add<PauseProbe>(); });
        engine::SceneManager::LoadScene("Probe");
        harness.RunFrames(1);
    }

    engine::testing::Harness harness;
    QQuickWindow window;
    PauseProbe* probe = nullptr;
};

TEST_F(FrameDriverTest, EachTickIsOneEngineFrame)
{
    FrameDriver driver(&window, std::nullopt);
    // SetUp has already run a frame, so only the difference from here on counts.
    const int before = probe->updates;
    driver.Tick();
    driver.Tick();
    EXPECT_EQ(probe->updates - before, 2);
    EXPECT_EQ(driver.Frames(), 2);
}

TEST_F(FrameDriverTest, HidingOrMinimisingTheWindowPausesTheAppAndShowingItResumes)
{
    FrameDriver driver(&window, std::nullopt);
    window.show();
    window.showMinimized();
    window.showNormal();
    window.hide();
    window.show();
    // The first show adds no entry. Minimising and restoring give true and false, and so do hiding
    // and showing.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FrameDriverTest, LosingTheFocusDoesNotPause)
{
    FrameDriver driver(&window, std::nullopt);
    window.show();
    QWindow other;
    other.show();
    other.requestActivate();
    EXPECT_TRUE(probe->pauses.empty());
}

TEST_F(FrameDriverTest, AFrameLimitStopsTheTicksAndFinishesOnceAFrameWasDrawn)
{
    FrameDriver driver(&window, 2);
    QSignalSpy finished(&driver, &FrameDriver::finished);
    driver.Start();
    driver.Tick();
    EXPECT_EQ(finished.count(), 0);
    // The limit has been reached, but finished waits until the window reports a drawn frame. A
    // further swap must not send it again.
    emit window.frameSwapped();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(driver.Frames(), 2);
    EXPECT_TRUE(driver.FirstFrameMilliseconds().has_value());
    emit window.frameSwapped();
    EXPECT_EQ(finished.count(), 1);
}

class BackKeyFilterTest : public ::testing::Test {
protected:
    // Sends the event straight through the filter of a fresh window, then runs one frame so that
    // the engine's input takes up the press before it is read.
    bool BackKeyAfter(QEvent& event)
    {
        QWindow window;
        window.installEventFilter(&filter);
        QCoreApplication::sendEvent(&window, &event);
        harness.RunFrames(1);
        return engine::Input::BackKeyDown();
    }

    engine::testing::Harness harness;
    BackKeyFilter filter;
};

TEST_F(BackKeyFilterTest, EscapeAndTheMouseBackButtonPressTheBackKey)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(BackKeyAfter(escape));
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    EXPECT_TRUE(BackKeyAfter(back));
}

TEST_F(BackKeyFilterTest, OtherKeysAndButtonsAndHeldEscapeDoNot)
{
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(BackKeyAfter(space));
    // The last argument marks the event as an auto-repeat, which is what a held key sends.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    EXPECT_FALSE(BackKeyAfter(repeated));
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(BackKeyAfter(left));
}

}  // namespace
}  // namespace toytrain::app
