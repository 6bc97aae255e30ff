/*
 * Checks how FrameDriver turns ticks into engine frames and window or application states into
 * pauses, and how BackKeyFilter turns window events into the engine's back key. A probe component
 * in a small scene records what reaches the engine. By default the driver works with the window's
 * drawing; in the Stepped pace each tick is a fixed sixtieth of a second, so engine time, Qt
 * animations and waits can be checked by counting ticks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <qpa/qwindowsysteminterface.h>

#include "app/shell/BackKeyFilter.h"
#include "app/shell/FrameDriver.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

// Records each pause call in order and counts the updates. Tests compare the whole list, so a
// repeated or missing call shows up as well as a wrong one.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Gives each test a running engine with the probe in its scene, and a window that is not shown
// yet. The harness is declared before the window and so outlives it; the drivers are locals of the
// tests and go before both.
class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // probe stays null until this builder runs, so SetUp loads the scene and runs a frame
        // before a test may read it.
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
    // SetUp has already run a frame, so updates are compared as a difference, while the driver
    // counts its own frames from zero.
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
    // The first show adds no entry, because the app was not paused before. Minimising, restoring,
    // hiding and showing then give one entry each.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FrameDriverTest, LosingTheFocusDoesNotPause)
{
    // Without PauseWhileInactive the driver heeds only the window's own visibility, so another
    // window taking the focus changes nothing.
    FrameDriver driver(&window, std::nullopt);
    window.show();
    QWindow other;
    other.show();
    other.requestActivate();
    EXPECT_TRUE(probe->pauses.empty());
}

TEST_F(FrameDriverTest, WhenToldAnInactiveApplicationPausesAndTheActiveOneResumes)
{
    const auto setState = [](Qt::ApplicationState state) {
        // Synchronous delivery has the state handled before the call returns, so the pauses can be
        // read without running the event loop.
        QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(state);
    };
    setState(Qt::ApplicationActive);
    {
        // The block ends this driver before the next one starts, so that only one of them answers
        // the state changes below.
        FrameDriver desktop(&window, std::nullopt);
        setState(Qt::ApplicationInactive);
        setState(Qt::ApplicationActive);
        EXPECT_TRUE(probe->pauses.empty());
    }
    FrameDriver phone(&window, std::nullopt);
    phone.PauseWhileInactive();
    setState(Qt::ApplicationInactive);
    setState(Qt::ApplicationSuspended);
    setState(Qt::ApplicationActive);
    window.show();
    window.showMinimized();
    setState(Qt::ApplicationInactive);
    window.showNormal();
    setState(Qt::ApplicationActive);
    // Inactive pauses, and Suspended adds nothing to a pause already on; Active resumes.
    // Minimising pauses again, and restoring the window is not enough while the application is
    // still inactive, so the last resume comes only with Active.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FrameDriverTest, AFrameLimitStopsTheTicksAndFinishesOnceAFrameWasDrawn)
{
    FrameDriver driver(&window, 2);
    QSignalSpy finished(&driver, &FrameDriver::finished);
    driver.Start();
    driver.Tick();
    EXPECT_EQ(finished.count(), 0);
    // The window is not shown in this test, so the signal that a frame was drawn is emitted by
    // hand. The limit alone does not finish the driver; it waits for this signal, and a second one
    // must not finish it again.
    emit window.frameSwapped();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(driver.Frames(), 2);
    EXPECT_TRUE(driver.FirstFrameMilliseconds().has_value());
    emit window.frameSwapped();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(FrameDriverTest, SteppedEachStepIsASixtiethOfASecondForTheEngineAndForQtsAnimations)
{
    FrameDriver driver(&window, std::nullopt, FrameDriver::Pace::Stepped);
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(2000);
    animation.start();
    const int updates = probe->updates;
    const double start = engine::Time::timeAsDouble();

    for (int step = 0; step < 60; ++step) driver.Tick();

    EXPECT_EQ(probe->updates - updates, 60);
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.0, 1e-9);
    EXPECT_EQ(driver.Frames(), 60);
    EXPECT_EQ(driver.Steps(), 60);
    // The animation starts a step late (Qt starts animations through posted events).
    EXPECT_NEAR(animation.currentTime(), 1000, 1000.0 / 60 + 1);
    for (int step = 0; step < 60; ++step) driver.Tick();
    // 120 steps less the late one give about 1983 of the 2000 ms, so it still runs. Two more steps
    // bring it to about 2017 ms and past its end.
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
    for (int step = 0; step < 2; ++step) driver.Tick();
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
}

// Qt times an animation that only pauses on the wall clock of its own; stepped, no wall time
// passes, and the pause still ends after its steps.
TEST_F(FrameDriverTest, SteppedAPauseWithNothingElseRunningEndsAfterItsSteps)
{
    FrameDriver driver(&window, std::nullopt, FrameDriver::Pace::Stepped);
    QSequentialAnimationGroup group;
    // The pause and the move take 600 ms together, which is 36 steps. After 20 ticks the group is
    // still in the pause at about 317 ms; after 40 it has had 650 ms and is done.
    group.addPause(500);
    auto* move = new QVariantAnimation(&group);
    move->setStartValue(0.0);
    move->setEndValue(1.0);
    move->setDuration(100);
    group.addAnimation(move);
    group.start();

    for (int step = 0; step < 20; ++step) driver.Tick();
    EXPECT_NEAR(group.currentTime(), 19 * 1000.0 / 60, 1000.0 / 60 + 1);
    for (int step = 0; step < 20; ++step) driver.Tick();
    EXPECT_EQ(group.state(), QAbstractAnimation::Stopped);
}

TEST_F(FrameDriverTest, SteppedAWaitEndsAfterItsStepsAndGoesOnWhileTheAppIsPaused)
{
    FrameDriver driver(&window, std::nullopt, FrameDriver::Pace::Stepped);
    window.show();
    int calls = 0;
    // 500 ms are 30 steps: 10 before the window is minimised and 20 after, so the 29th must not
    // call and the 30th must.
    driver.After(500, [&calls] { ++calls; });
    for (int step = 0; step < 10; ++step) driver.Tick();
    window.showMinimized();
    const int updates = probe->updates;
    for (int step = 0; step < 19; ++step) driver.Tick();
    EXPECT_EQ(calls, 0);
    driver.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe->updates, updates);
    // While paused, a tick still counts as a step but not as an engine frame, which is why the two
    // counts part at 10 and 30.
    EXPECT_EQ(driver.Frames(), 10);
    EXPECT_EQ(driver.Steps(), 30);
    // Twice the waiting time passes again, which shows that a wait fires once and does not repeat.
    for (int step = 0; step < 60; ++step) driver.Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameDriverTest, SteppedTheWindowDrawsOnlyWhenGrabbed)
{
    FrameDriver driver(&window, std::nullopt, FrameDriver::Pace::Stepped);
    window.resize(64, 48);
    window.show();
    QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
    // An update request is what normally makes a Qt Quick window draw. It is sent directly, so it
    // is handled before the tick and no drawing can still be pending.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
    driver.Tick();
    EXPECT_EQ(drawn.count(), 0);
    // The grabbed image is in device pixels, hence the factor.
    EXPECT_EQ(window.grabWindow().size(), QSize(64, 48) * window.devicePixelRatio());
}

TEST_F(FrameDriverTest, SteppedAFrameLimitFinishesWithoutWaitingForADrawing)
{
    // Here no frameSwapped is emitted: the third tick itself finishes, unlike the default pace,
    // which waits for a drawing.
    FrameDriver driver(&window, 3, FrameDriver::Pace::Stepped);
    QSignalSpy finished(&driver, &FrameDriver::finished);
    driver.Tick();
    driver.Tick();
    EXPECT_EQ(finished.count(), 0);
    driver.Tick();
    EXPECT_EQ(finished.count(), 1);
}

class BackKeyFilterTest : public ::testing::Test {
protected:
    // Sends the event to a window that has the filter installed, then runs one engine frame so
    // that the press reaches the input state a component would see in that frame.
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

TEST_F(BackKeyFilterTest, EscapeThePhonesBackKeyAndTheMouseBackButtonPressTheBackKey)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(BackKeyAfter(escape));
    QKeyEvent phoneBack(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    EXPECT_TRUE(BackKeyAfter(phoneBack));
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    EXPECT_TRUE(BackKeyAfter(back));
}

TEST_F(BackKeyFilterTest, OtherKeysAndButtonsAndHeldEscapeDoNot)
{
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(BackKeyAfter(space));
    // The last argument marks the key press as an auto-repeat, which is what a held key sends;
    // only the first press may count.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    EXPECT_FALSE(BackKeyAfter(repeated));
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(BackKeyAfter(left));
}

}  // namespace
}  // namespace toytrain::app
