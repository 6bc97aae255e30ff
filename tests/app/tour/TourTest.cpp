/*
 * Runs real tours over a small probe scene in the app's own window and checks what they do, print
 * and save. The fixture registers the scene, loads the app's Main.qml and wraps the window in a
 * TourScreen; a tour is then started and the frame driver ticked until the tour has finished. The
 * probe records what reaches the scene, and the steps' conditions read it. Tests that set a budget
 * or known faults build the tour themselves, because these are set before Start.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "TourProbe.h"
#include "app/shell/BackKeyFilter.h"
#include "app/qml/DisplayMetrics.h"
#include "app/shell/FrameDriver.h"
#include "app/qml/SceneHost.h"
#include "app/tour/QmlProblemRecorder.h"
#include "app/tour/Tour.h"
#include "app/tour/TourScreen.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

// Pulls the app's statically linked QML module into the test program, so that Main.qml and its
// types can be found.
Q_IMPORT_QML_PLUGIN(ToyTrainPlugin)

namespace toytrain::app {
namespace {

using engine::SceneManager;

// The scenes are registered, loaded and waited for by this name, and it appears in the tour's
// failure texts.
constexpr const char* ProbeScene = "TourProbeScene";

/// The app's window with the probe scene registered, stepped as the app's tour is (the engine
/// and Qt's animations a frame per step), with the harness's services.
class TourTest : public ::testing::Test {
protected:
    TourTest()
    {
        // Runs when the scene is built, so loading the scene again gives a new probe with its
        // counts at zero. That is why the steps' conditions capture the fixture and read _probe
        // when they are asked, and keep no pointer of their own.
        SceneManager::RegisterScene(ProbeScene, [this](engine::Scene& scene) {
            _probe = scene.Add<TourProbe>();
            _probe->setObjectName("probe");
        });
        // Has no QML to show it, for the step that must fail with "no look for".
        SceneManager::RegisterScene("SceneWithoutLook", [](engine::Scene&) {});
        _view.engine()->addImportPath("qrc:/qt/qml");
        _view.setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties count only for a root object created afterwards, so they must be set
        // before the source.
        _view.setInitialProperties({{"host", QVariant::fromValue(&_host)}, {"metrics", QVariant::fromValue(&_metrics)}});
        _view.setSource(QUrl("qrc:/qt/qml/ToyTrain/Main.qml"));
        _view.resize(960, 540);
        _metrics.setWindowSize(960, 540);
        _view.installEventFilter(&_backKey);
        _view.show();
        // Needs the root object, which exists only once the source has been loaded.
        _screen = std::make_unique<TourScreen>(_view, *_view.rootObject(), _metrics);
        SceneManager::LoadScene(ProbeScene);
    }

    /// Runs the tour until it ends (or far longer than any of its steps may take).
    Tour& Run(std::vector<TourStep> steps)
    {
        // Replaces the tour of an earlier run, so the reference returned is good until the next
        // call. All runs of a test save to the same folder.
        _tour = std::make_unique<Tour>(*_screen, _problems, std::move(steps), QDir(_folder.path()));
        _tour->Start();
        // The limit on frames keeps a tour that never ends from hanging the test; it is then
        // returned unfinished and the caller's checks see that.
        for (int frame = 0; frame < 3600 && !_tour->Finished(); ++frame) _driver.Tick();
        return *_tour;
    }

    // Makes a wait from a condition that does not look at the screen. The description ends up in
    // the failure text, as in "waited 0.5 s for never".
    TourWait Holds(std::string description, std::function<bool()> condition)
    {
        return {std::move(description), [condition = std::move(condition)](const TourScreen&) { return condition(); }};
    }

    QString Picture(const char* name) const { return QDir(_folder.path()).filePath(name); }

    // Declared before the view and the tour, so it exists while Main.qml loads and outlives the
    // tour that refers to it.
    QmlProblemRecorder _problems;
    engine::testing::Harness _harness;
    DisplayMetrics _metrics{DisplayMetrics::Phone};
    SceneHost _host{&_metrics};
    QQuickView _view;
    FrameDriver _driver{&_view, std::nullopt, FrameDriver::Pace::Stepped};
    BackKeyFilter _backKey;
    std::unique_ptr<TourScreen> _screen;
    QTemporaryDir _folder;
    // Declared after the screen, the problems and the folder and so destroyed before them, as it
    // refers to the first two.
    std::unique_ptr<Tour> _tour;
    // The probe of the scene built last, set by the scene's builder and not deleted here.
    TourProbe* _probe = nullptr;
};

TEST_F(TourTest, StepsTapHoldAndPressBackThroughTheWindowEachWithAPictureAndTheSmallestTarget)
{
    constexpr double HoldSeconds = 1.5;
    testing::internal::CaptureStdout();
    // The step "absent" has a condition for being run at all, and it is false because no
    // "Elsewhere" is shown. Were it run, its wait for the probe scene to go would fail the tour.
    const Tour& tour = Run({
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
        {"absent", TourAction::Tap("tapButton"), TourWait::Gone(ProbeScene), 1.0,
         [](const TourScreen& screen) { return screen.IsShown("Elsewhere"); }},
        {"tap", TourAction::Tap("tapButton"), Holds("a tap", [this] { return _probe->taps == 1; })},
        {"hold", TourAction::Hold("holdButton", HoldSeconds), Holds("a release", [this] { return bool(_probe->releasedAt); })},
        {"back", TourAction::BackKey(), Holds("the back key", [this] { return _probe->backKeys == 1; })},
    });
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(tour.Passed()) << tour.Failure().toStdString();
    EXPECT_EQ(tour.ExitCode(), 0);
    // The hold button's 7 mm are the smallest: the smaller items are hidden, disabled or no target.
    // The memory's figures (tested on their own) end the output.
    const auto memory = output.rfind("tour: peak memory ");
    // Without this line the position would be no valid end for the text compared below.
    ASSERT_NE(memory, std::string::npos) << output;
    EXPECT_TRUE(output.ends_with(" MB at the end\n")) << output;
    // The output is compared as a whole, so any additional line fails. The skipped step keeps its
    // number 02 but counts as no picture: five steps give 4. The number of frames is taken from
    // the tour, as it is not fixed here.
    EXPECT_EQ(output.substr(0, memory),
              "step 01 shown: ok, smallest target 7.0 mm\n"
              "step 02 absent: skipped, not shown\n"
              "step 03 tap: ok, smallest target 7.0 mm\n"
              "step 04 hold: ok, smallest target 7.0 mm\n"
              "step 05 back: ok, smallest target 7.0 mm\n"
              "tour: " + std::to_string(tour.Frames()) + " engine frames for 4 pictures, " +
                  QString::number(tour.Frames() / 4.0, 'f', 1).toStdString() + " per picture\n");
    EXPECT_EQ(tour.Pictures(), 4);
    ASSERT_TRUE(_probe->pressedAt && _probe->releasedAt);
    // Press and release are noticed in whole frames, so the time held may be off by about one; one
    // and a half are allowed.
    EXPECT_NEAR(*_probe->releasedAt - *_probe->pressedAt, HoldSeconds, engine::testing::Harness::DefaultFrameSeconds * 1.5);
    for (const char* name : {"01-shown.png", "03-tap.png", "04-hold.png", "05-back.png"}) {
        const QImage picture(Picture(name));
        // A missing or broken file gives an empty image of size 0 by 0 and fails here too. At a
        // pixel ratio of 2 the window of 960 by 540 gives 1920 by 1080.
        EXPECT_EQ(picture.size(), _view.size() * _view.devicePixelRatio()) << name;
    }
    EXPECT_FALSE(QFile::exists(Picture("02-absent.png")));
}

TEST_F(TourTest, AStepFailsSayingWhyAndTheTourEndsThere)
{
    // The limit covers the settling as well as the wait: for the growing and the stretching target
    // the wait holds at once, but their movement of one second outlasts the 0.5 s.
    const struct {
        TourStep step;
        std::string failure;
    } cases[] = {
        {{"missing", TourAction::Tap("nothing"), TourWait::Gone(ProbeScene), 0.5}, "no item nothing in TourProbeScene"},
        {{"disabled", TourAction::Tap("disabledButton"), TourWait::Gone(ProbeScene), 0.5},
         "disabledButton in TourProbeScene is not a shown, enabled touch target"},
        {{"decoration", TourAction::Tap("decoration"), TourWait::Gone(ProbeScene), 0.5},
         "decoration in TourProbeScene is not a shown, enabled touch target"},
        {{"never", TourAction::Nothing(), Holds("never", [] { return false; }), 0.5},
         "waited 0.5 s for never; on top: TourProbeScene"},
        {{"growing", TourAction::Tap("growButton"), TourWait::OnTop(ProbeScene), 0.5},
         "still moving 0.5 s after TourProbeScene on top: Behavior on growingTarget"},
        {{"stretching", TourAction::Tap("stretchButton"), TourWait::OnTop(ProbeScene), 0.5},
         "still moving 0.5 s after TourProbeScene on top: 1 of the engine's tweens"},
        {{"no-look", TourAction::Call("load", [] { SceneManager::LoadScene("SceneWithoutLook"); }),
          TourWait::Gone(ProbeScene)},
         "no look for SceneWithoutLook"},
    };
    for (const auto& c : cases) {
        // Starts each case from a fresh scene, as the one before may have left a target moving.
        SceneManager::LoadScene(ProbeScene);
        testing::internal::CaptureStdout();
        // The failing step is given twice after one that passes: it must fail as step 02, and its
        // copy, step 03, must not be reached.
        const Tour& tour = Run({{"first", TourAction::Nothing(), TourWait::OnTop(ProbeScene)}, c.step, c.step});
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(tour.Passed()) << c.step.name;
        EXPECT_EQ(tour.ExitCode(), 1);
        EXPECT_EQ(tour.Failure().toStdString(), c.failure);
        EXPECT_NE(output.find("step 02 " + c.step.name + ": failed: " + c.failure + "\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("step 03"), std::string::npos) << output;
    }
}

// A target that still grows when the step's least settling is over is measured (and pictured)
// only once grown, however long the machine takes for a frame.
TEST_F(TourTest, AStepIsMeasuredAndPicturedOnlyOnceEveryAnimationAndTweenHasEnded)
{
    testing::internal::CaptureStdout();
    // Both conditions hold as soon as the tap arrives, because the probe sets its flags before the
    // movement starts. Only the wait for the movement's end can therefore delay the measuring.
    const Tour& tour = Run({
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
        {"grown", TourAction::Tap("growButton"), Holds("grown", [this] { return _probe->grown; })},
        {"stretched", TourAction::Tap("stretchButton"), Holds("stretching", [this] { return _probe->stretching; })},
    });
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(tour.Passed()) << tour.Failure().toStdString();
    EXPECT_NE(output.find("step 02 grown: ok, smallest target 6.0 mm\n"), std::string::npos) << output;
    EXPECT_NE(output.find("step 03 stretched: ok, smallest target 6.0 mm\n"), std::string::npos) << output;
    // Multiplies before dividing, so that whole numbers lose nothing: 500 ms at 60 frames a second
    // would give 30, but 0 the other way round.
    const int growFrames = TourProbe::GrowMs * static_cast<int>(FrameDriver::FramesPerSecond) / 1000;
    const int stretchFrames = static_cast<int>(TourProbe::StretchSeconds * FrameDriver::FramesPerSecond);
    // One settling and both movements in full are the least the tour can take; one that did not
    // wait for the movements would fall short of this.
    EXPECT_GE(tour.Frames(), static_cast<std::uint64_t>(Tour::SettleFrames + growFrames + stretchFrames));
    // Waiting no longer than the animations last, and a few frames for the steps' turns.
    EXPECT_LE(tour.Frames(), static_cast<std::uint64_t>(2 * Tour::SettleFrames + growFrames + stretchFrames + 12));
}

TEST_F(TourTest, TheTourFailsWhenItTakesMoreFramesThanItsBudget)
{
    const std::vector<TourStep> steps = {
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
        {"tap", TourAction::Tap("tapButton"), Holds("a tap", [this] { return _probe->taps == 1; })},
    };
    // The two steps give two pictures, so 30 frames per picture and 60 frames in all are the same
    // limit reached in two ways. The cases thus expect this tour to take more than 60 frames and
    // no more than 200.
    const struct {
        Tour::Budget budget;
        bool passes;
        std::string failure;
    } cases[] = {
        {{100, 200}, true, ""},
        {{30, 200}, false, "frames per picture, more than the budget of 30"},
        {{100, 60}, false, "frames, more than the budget of 60"},
    };
    for (const auto& c : cases) {
        SceneManager::LoadScene(ProbeScene);
        testing::internal::CaptureStdout();
        _tour = std::make_unique<Tour>(*_screen, _problems, steps, QDir(_folder.path()));
        _tour->SetBudget(c.budget);
        _tour->Start();
        for (int frame = 0; frame < 600 && !_tour->Finished(); ++frame) _driver.Tick();
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(_tour->Passed(), c.passes) << output;
        // Both pictures are there even when the budget is exceeded: the tour is not cut short by
        // it.
        EXPECT_EQ(_tour->Pictures(), 2);
        const std::string figures = "tour: " + std::to_string(_tour->Frames()) + " engine frames for 2 pictures, " +
                                    QString::number(_tour->Frames() / 2.0, 'f', 1).toStdString() + " per picture (budget: " +
                                    std::to_string(c.budget.framesPerPicture) + " per picture, " +
                                    std::to_string(c.budget.frames) + " in all)\n";
        // The figures and the budget are printed whether the tour passes or fails.
        EXPECT_NE(output.find(figures), std::string::npos) << output;
        if (!c.passes) {
            EXPECT_TRUE(_tour->Failure().startsWith("the tour took ")) << _tour->Failure().toStdString();
            // The text is checked at both ends only, since the measured number stands between
            // them.
            EXPECT_TRUE(_tour->Failure().endsWith(QString::fromStdString(c.failure))) << _tour->Failure().toStdString();
            EXPECT_NE(output.find("tour: failed: the tour took "), std::string::npos) << output;
        }
    }
}

TEST_F(TourTest, TheTourPrintsItsPeakMemoryAndFailsWhenItExceedsItsBudget)
{
    const std::vector<TourStep> steps = {
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
    };
    // A budget of 0 means none, 1000000 MB is out of reach, and 1 MB is less than a process with a
    // Qt window holds.
    const struct {
        int budgetMb;
        bool passes;
    } cases[] = {{0, true}, {1000000, true}, {1, false}};
    for (const auto& c : cases) {
        SceneManager::LoadScene(ProbeScene);
        testing::internal::CaptureStdout();
        _tour = std::make_unique<Tour>(*_screen, _problems, steps, QDir(_folder.path()));
        // The two zeros leave the frames unlimited, so only the memory can fail the tour.
        _tour->SetBudget({0, 0, c.budgetMb});
        _tour->Start();
        for (int frame = 0; frame < 600 && !_tour->Finished(); ++frame) _driver.Tick();
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(_tour->Passed(), c.passes) << output;
        const auto line = output.find("tour: peak memory ");
        ASSERT_NE(line, std::string::npos) << output;
        // Cuts out this one line, because the line on the frames can contain "(budget: " as well
        // and would mislead the check below.
        const std::string figures = output.substr(line, output.find('\n', line) - line);
        EXPECT_NE(figures.find(" MB (by "), std::string::npos) << figures;
        EXPECT_NE(figures.find(" MB at the end"), std::string::npos) << figures;
        EXPECT_EQ(figures.find("(budget: ") != std::string::npos, c.budgetMb > 0) << figures;
        if (!c.passes) {
            EXPECT_TRUE(_tour->Failure().startsWith("the tour held ")) << _tour->Failure().toStdString();
            EXPECT_TRUE(_tour->Failure().endsWith("MB of memory at its peak, more than the budget of 1 MB"))
                << _tour->Failure().toStdString();
            EXPECT_NE(output.find("tour: failed: the tour held "), std::string::npos) << output;
        }
    }
}

TEST_F(TourTest, AQmlWarningDuringTheTourFailsIt)
{
    // The second step waits for the probe scene to go, yet the failure must name the QML warning
    // and not a wait that ran out.
    const Tour& tour = Run({
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
        {"warning", TourAction::Tap("warningButton"), TourWait::Gone(ProbeScene)},
    });
    EXPECT_FALSE(tour.Passed());
    EXPECT_TRUE(tour.Failure().startsWith("QML: ")) << tour.Failure().toStdString();
    EXPECT_TRUE(tour.Failure().contains("TypeError")) << tour.Failure().toStdString();
    EXPECT_TRUE(tour.Failure().contains("TourProbeScene.qml")) << tour.Failure().toStdString();
}

TEST_F(TourTest, ALookFaultFailsItsStepAndTheTourGoesOnToItsEndUnlessTheFaultIsKnown)
{
    const std::vector<TourStep> steps = {
        {"shown", TourAction::Nothing(), TourWait::OnTop(ProbeScene)},
        {"tap", TourAction::Tap("tapButton"), Holds("a tap", [this] { return _probe->taps == 1; })},
    };
    // The label stays in the scene throughout, so the same fault is found on both steps and must
    // be listed once for each.
    const std::string fault = "look: clipped-text clippedLabel: \"A label too long for its box\" is clipped by narrowBox";
    // A known fault is still printed but does not fail its step. An entry that matches nothing
    // fails the tour by itself, as in the last case; where a step also looks wrong, as in the
    // third, the failure speaks of that step alone.
    const struct {
        const char* known;
        std::vector<Tour::KnownLookFault> list;
        bool passes;
        QString failure;
        std::string said;
    } cases[] = {
        {"nothing", {}, false, "2 steps look wrong", "step 01 shown: " + fault},
        {"the fault, on every step",
         {{"shown", "clipped-text", "clippedLabel"}, {"tap", "clipped-text", "clippedLabel"}},
         true,
         "",
         "step 02 tap: " + fault},
        {"the fault on the first step, and another that does not occur",
         {{"shown", "clipped-text", "clippedLabel"}, {"shown", "elided-text", "clippedLabel"}},
         false,
         "1 step looks wrong",
         "step 02 tap: failed: looks"},
        {"the fault, and one that no longer occurs",
         {{"shown", "clipped-text", "clippedLabel"}, {"tap", "clipped-text", "clippedLabel"}, {"tap", "elided-text", "tapButton"}},
         false,
         "known look faults no longer occur (take them off the list): tap elided-text tapButton",
         "(known)"},
    };
    for (const auto& c : cases) {
        SceneManager::LoadScene(ProbeScene);
        testing::internal::CaptureStdout();
        _tour = std::make_unique<Tour>(*_screen, _problems, steps, QDir(_folder.path()));
        // Set before Start, with an empty look rule, so that only the general checks apply.
        _tour->SetLookRule({}, c.list);
        _tour->Start();
        for (int frame = 0; frame < 600 && !_tour->Finished(); ++frame) _driver.Tick();
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(_tour->Passed(), c.passes) << c.known << "\n" << output;
        EXPECT_EQ(_tour->Failure().toStdString(), c.failure.toStdString()) << c.known;
        // A look fault does not end the tour, so the second step has its picture in every case.
        EXPECT_EQ(_tour->Pictures(), 2) << c.known;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.known << "\n" << output;
    }
}

}  // namespace
}  // namespace toytrain::app
