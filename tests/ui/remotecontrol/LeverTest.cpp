/*
 * Exercises a lever that turns taps, drags and calls from code into a handle position and a
 * `LeverState`. The fixture puts one lever into a scene; tests feed it input, advance time through
 * the harness, and compare handle, state and the changes collected in `events`. Some calls use the
 * lever's own frame, with its origin in the centre and y upwards, others the view's, with y
 * downwards from the top edge. Two delays shape the tests: a glide sets its state when it ends,
 * and a drag step sets the state for where the previous step left the handle.
 */
#include "ui/remotecontrol/Lever.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <QVariant>

#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

using namespace toytrain;
using namespace toytrain::remotecontrol;
using common::LogCapture;
using common::LogLevel;
using engine::Vector2;

namespace {
constexpr const char* LeverScreen = "LeverScreen";

/// A woken lever 100 wide and 500 tall at rest on `Neutral`: each state is 50 tall, neutral
/// 100, so `Forward4` stands at y 225 and `Backward4` at y −225 (view y 25 and 475).
class LeverTest : public ::testing::Test {
protected:
    LeverTest()
    {
        // The builder captures this fixture, and gtest makes a new fixture for each test, so the
        // scene is registered again each time to fill the `lever` of the current one.
        engine::SceneManager::RegisterScene(LeverScreen, [this](engine::Scene& scene) {
            lever = scene.Add<Lever>(StateScreenRegions{}, engine::Ease::Linear);
        });
        engine::SceneManager::LoadScene(LeverScreen);
        // `lever` is null until the scene's builder has run, so loading and this frame come before
        // its first use.
        harness.RunFrames(1);
        lever->Wake();
        lever->SetFrameSize(100, 500);
        lever->InitializeHandlePosition();
        harness.RunFrames(2);
        // Subscribed last, so that nothing raised during the setup ends up in `events`.
        lever->LeverStateChanged.Add(this, [this](Lever*, LeverState state) { events.push_back(state); });
    }

    // Resting height of the handle, read from the lever's own regions so that expectations follow
    // the frame size. Neutral covers −50 to 50 and `Forward1` 50 to 100, so `Forward2` covers 100
    // to 150 and gives 125.
    float Y(LeverState state) const { return lever->Regions().GetLeverPositionForState(state, {}).y; }

    /// A drag in the lever's frame from the neutral handle to `y`, in one step.
    void DragFromNeutralTo(float y)
    {
        // The press lands on the handle's centre, so `y` is also where the handle is asked to go.
        // That holds only while the handle rests at 0. The drag stays open; the test has to end
        // it.
        lever->OnBeginDrag({0, 0});
        lever->OnDrag({0, y});
    }

    // Declared first, so it exists before the constructor body loads the scene and is destroyed
    // after the other members.
    engine::testing::Harness harness;
    LogCapture log;
    // Points at the lever that the scene's `Add` returned; the fixture does not delete it.
    Lever* lever = nullptr;
    std::vector<LeverState> events;
};
}  // namespace

TEST_F(LeverTest, ATapGlidesTheHandleThereAndChangesTheStateOnlyAtTheEnd)
{
    lever->OnLeverStateInput(LeverState::Forward2);
    EXPECT_FALSE(lever->Interactable());
    // A tap's glide takes 0.5 s, so this is its midpoint: `Forward2` rests at 125 and the handle
    // should be near 62.5. The tolerance of 4 allows for the frame steps.
    harness.RunFor(0.25);
    EXPECT_NEAR(lever->HandleImageTransform().y, Y(LeverState::Forward2) / 2, 4.0) << "halfway on a linear curve";
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_TRUE(events.empty());

    harness.RunFor(0.25);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    EXPECT_EQ(events, std::vector<LeverState>{LeverState::Forward2});
    EXPECT_EQ(lever->HandleImageTransform(), (Vector2{0, Y(LeverState::Forward2)}));
    EXPECT_FALSE(lever->Interactable()) << "until the frame after the end";
    harness.RunFrames(1);
    EXPECT_TRUE(lever->Interactable());
}

TEST_F(LeverTest, ATapWhileGlidingIsIgnoredAndATapAfterTheGlideAndItsFrameIsTaken)
{
    lever->OnLeverStateInput(LeverState::Forward1);
    harness.RunFor(0.2);
    lever->OnLeverStateInput(LeverState::Backward3);
    // Completes the 0.5 s of the first glide. The state is set by now, but the lever still refuses
    // input, so the tap right after this is lost and only the one a frame later counts.
    // `Backward3` therefore appears once in `events`, not twice.
    harness.RunFor(0.3);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward1);
    lever->OnLeverStateInput(LeverState::Backward3);
    EXPECT_FALSE(lever->Interactable()) << "until the frame after the end";
    harness.RunFrames(1);
    lever->OnLeverStateInput(LeverState::Backward3);
    harness.RunFor(0.6);
    EXPECT_EQ(events, (std::vector<LeverState>{LeverState::Forward1, LeverState::Backward3}));
}

TEST_F(LeverTest, AGlideToTheCurrentStateRaisesNoChange)
{
    lever->OnLeverStateInput(LeverState::Neutral);
    // Longer than the glide, so a change raised at its end would have been recorded.
    harness.RunFor(0.6);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(lever->Interactable());
}

TEST_F(LeverTest, AGlideWithACurveAboveOneOvershootsTheTarget)
{
    // The curve belongs to the class and not to this lever, so it is set before the glide starts.
    Lever::AnimationCurve() = engine::Ease::OutBack;
    lever->AnimateToState(LeverState::Forward1, 0.5f);
    float highest = 0;
    // The peak lies somewhere inside the glide, so the height is sampled after every frame. The 30
    // frames have to cover the whole 0.5 s, because the last check expects the handle exactly at
    // rest on 75.
    for (int frame = 0; frame < 30; ++frame) {
        harness.RunFrames(1);
        highest = std::max(highest, lever->HandleImageTransform().y);
    }
    EXPECT_GT(highest, Y(LeverState::Forward1));
    EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Forward1));
}

TEST_F(LeverTest, SettingAStateInCodeEndsAGlideSoThatItsEndSetsNothing)
{
    // Both setters must stop a running glide; they differ only in whether `Backward1` is reported.
    struct Case {
        const char* name;
        void (Lever::*set)(LeverState);
        std::vector<LeverState> events;
    };
    const std::vector<Case> cases{
        {"SetState", &Lever::SetState, {LeverState::Backward1}},
        {"SetStateWithoutRaisingEvent", &Lever::SetStateWithoutRaisingEvent, {}},
    };
    for (const auto& c : cases) {
        // Puts the lever back on neutral between cases; the events are cleared afterwards, so each
        // case counts only its own.
        lever->SetStateWithoutRaisingEvent(LeverState::Neutral);
        harness.RunFrames(1);
        events.clear();
        lever->OnLeverStateInput(LeverState::Forward3);
        harness.RunFor(0.2);
        (lever->*c.set)(LeverState::Backward1);
        EXPECT_TRUE(lever->Interactable()) << c.name;
        EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Backward1)) << c.name;

        // Well past the time at which the interrupted glide would have ended. If it were still
        // alive, it would move the handle to 175 and raise `Forward3`.
        harness.RunFor(1.0);
        EXPECT_EQ(lever->CurrentState(), LeverState::Backward1) << c.name;
        EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Backward1)) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(LeverTest, SettingAStateRaisesAChangeOnlyWhenItDiffersAndAlwaysPlacesHandleAndArrows)
{
    struct Case {
        LeverState state;
        bool up;
        bool down;
    };
    const std::vector<Case> cases{
        {LeverState::Forward4, true, false},  {LeverState::Forward4, true, false},  {LeverState::Forward1, true, false},
        {LeverState::Neutral, false, false},  {LeverState::Backward1, false, true}, {LeverState::Backward4, false, true},
    };
    for (const auto& c : cases) {
        // Moves the handle off its place first, so that the second `Forward4` in a row shows that
        // the handle is placed even though no change is raised. Six calls thus give five events.
        lever->SetHandlePosition({0, 3});
        lever->SetState(c.state);
        EXPECT_EQ(lever->HandleImageTransform().y, Y(c.state)) << ToString(c.state);
        EXPECT_EQ(lever->arrowUpGlow(), c.up) << ToString(c.state);
        EXPECT_EQ(lever->arrowDownGlow(), c.down) << ToString(c.state);
    }
    EXPECT_EQ(events, (std::vector<LeverState>{LeverState::Forward4, LeverState::Forward1, LeverState::Neutral,
                                                LeverState::Backward1, LeverState::Backward4}));
}

TEST_F(LeverTest, ADragMovesTheHandleAtOnceAndTheStateOneStepLater)
{
    DragFromNeutralTo(Y(LeverState::Forward2));
    EXPECT_EQ(lever->HandleImageTransform(), (Vector2{0, Y(LeverState::Forward2)}));
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_TRUE(events.empty());

    // This step reads the state from the handle at 125, where the first step left it, and only
    // then shows the handle at 135. A single step would leave the state on neutral.
    lever->OnDrag({0, Y(LeverState::Forward2) + 10});
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    EXPECT_EQ(events, std::vector<LeverState>{LeverState::Forward2});
    EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Forward2) + 10);
}

TEST_F(LeverTest, ADraggedHandleStaysBetweenTheOutermostStates)
{
    struct Case {
        float pointerY;
        float handleY;
    };
    // The limits are the centres of the outermost states, 225 and −225, not the frame's edges at
    // 250 and −250. A pointer at 226 is already held back, while one at −224 is followed exactly.
    const std::vector<Case> cases{{5000, 225}, {226, 225}, {100, 100}, {-224, -224}, {-5000, -225}};
    for (const auto& c : cases) {
        lever->SetStateWithoutRaisingEvent(LeverState::Neutral);
        DragFromNeutralTo(c.pointerY);
        EXPECT_EQ(lever->HandleImageTransform().y, c.handleY) << c.pointerY;
        lever->OnEndDrag();
        // Lets the snap after the release finish before the next case starts from neutral.
        harness.RunFor(0.3);
    }
}

TEST_F(LeverTest, OnReleaseTheHandleSnapsOntoTheLastStateSet)
{
    DragFromNeutralTo(140);
    // 140 lies in `Forward2` (100 to 150) and 160 in `Forward3` (150 to 200). The state lags one
    // step behind, so it is `Forward2` at the release, and the handle returns to 125 although it
    // was let go nearer to 175.
    lever->OnDrag({0, 160});
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    lever->OnEndDrag();
    EXPECT_FALSE(lever->IsDragging());
    EXPECT_FALSE(lever->Interactable());
    harness.RunFor(0.2);
    EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Forward2));
    harness.RunFrames(1);
    EXPECT_TRUE(lever->Interactable());
    EXPECT_EQ(events, std::vector<LeverState>{LeverState::Forward2});
}

TEST_F(LeverTest, APressOutsideTheLeverStartsNoDrag)
{
    // The frame is 100 wide around its centre, so x runs from −50 to 50 and 80 lies beside the
    // lever. Two drag steps follow because a single one would not change the state even in a real
    // drag.
    lever->OnBeginDrag({80, 0});
    lever->OnDrag({80, 200});
    lever->OnDrag({80, 200});
    EXPECT_FALSE(lever->IsDragging());
    EXPECT_EQ(lever->HandleImageTransform(), (Vector2{0, 0}));
    EXPECT_TRUE(events.empty());
}

TEST_F(LeverTest, DragStepsWhileGlidingAreIgnoredAndTheDragEndsWithItsRelease)
{
    lever->OnBeginDrag({0, 0});
    // A glide begun in the middle of a drag takes over the handle: the step to 200 has no effect
    // and the state becomes `Backward2`. The drag itself stays open until its release, even after
    // the glide has ended.
    lever->OnLeverStateInput(LeverState::Backward2);
    lever->OnDrag({0, 200});
    harness.RunFor(0.6);
    EXPECT_TRUE(lever->IsDragging());
    EXPECT_EQ(lever->CurrentState(), LeverState::Backward2);
    lever->OnEndDrag();
    EXPECT_FALSE(lever->IsDragging());
}

TEST_F(LeverTest, ADragWhoseEndWasLostIsLoggedAndReplacedByTheNextOne)
{
    DragFromNeutralTo(100);
    log.Clear();
    lever->OnBeginDrag({0, 100});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Did not correctly cleanup previous drag."));
    // The new drag was pressed at 100 with the handle at 100, so moving the pointer to 0 brings
    // the handle to 0. An offset kept from the old drag would show here.
    lever->OnDrag({0, 0});
    EXPECT_EQ(lever->HandleImageTransform().y, 0) << "follows the new drag from its own start";
    lever->OnEndDrag();
    EXPECT_FALSE(lever->IsDragging());
}

TEST_F(LeverTest, ACancelledGrabEndsTheDragAndSnapsTheHandle)
{
    lever->beginDragAt(50, 250);
    // View y 120 is 250 − 120 = 130 in the lever's frame, inside `Forward2`. The step is repeated
    // so that the state catches up with the handle before the cancel.
    lever->dragTo(50, 120);
    lever->dragTo(50, 120);
    lever->cancelDrag();
    EXPECT_FALSE(lever->IsDragging());
    harness.RunFor(0.3);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    EXPECT_EQ(lever->HandleImageTransform().y, Y(LeverState::Forward2));

    log.Clear();
    // A new grab on the handle's resting place, y 125 in both frames, shows that the cancel left
    // no drag behind: otherwise it would log the warning.
    lever->beginDragAt(50, 125);
    EXPECT_TRUE(lever->IsDragging());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Did not correctly cleanup previous drag."));
}

TEST_F(LeverTest, TheViewSeesTheHandleAndTheTapTargetsInItsOwnCoordinates)
{
    lever->SetState(LeverState::Forward4);
    EXPECT_EQ(lever->property("handlePosition").toPointF(), QPointF(50, 25));
    EXPECT_EQ(lever->property("state").toInt(), 0);
    EXPECT_TRUE(lever->property("arrowUpGlow").toBool());

    // The rects run from the top down and their index is the state's number: 0 is `Forward4`, 4
    // the double-height neutral and 8 `Backward4`.
    const QVariantList rects = lever->property("stateRects").toList();
    ASSERT_EQ(rects.size(), 9);
    EXPECT_EQ(rects[0].toRectF(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(rects[4].toRectF(), QRectF(0, 200, 100, 100));
    EXPECT_EQ(rects[8].toRectF(), QRectF(0, 450, 100, 50));

    int moves = 0;
    QObject::connect(lever, &Lever::handlePositionChanged, [&] { ++moves; });
    lever->beginDragAt(50, 25);
    lever->dragTo(50, 425);
    EXPECT_EQ(lever->property("handlePosition").toPointF(), QPointF(50, 425));
    EXPECT_GT(moves, 0);
}

TEST_F(LeverTest, InputThatNamesNoPositionIsLoggedAndChangesNothing)
{
    lever->tapPosition(9);
    lever->tapPosition(-1);
    lever->beginDragAt(std::numeric_limits<qreal>::quiet_NaN(), 250);
    lever->setFrameSize(QSizeF(-1, 500));
    // Time for a glide to finish, had one of the rejected calls started it; its change would then
    // be in `events`.
    harness.RunFor(0.6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lever position 9 does not exist; positions are 0 to 8."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lever position -1 does not exist; positions are 0 to 8."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pointer position (nan, 250) is not a position."));
    EXPECT_FALSE(lever->IsDragging());
    EXPECT_EQ(lever->frameSize(), QSizeF(100, 500));
    EXPECT_TRUE(events.empty());
}

TEST_F(LeverTest, ALeverWithoutAllRegionsReportsTheMissingOneToTheView)
{
    // Has a region for neutral only, so every other state has no place for the handle.
    Lever partial(StateScreenRegions({LeverStateRegion(LeverState::Neutral, UiRect{{0, 0}, 100, 100})}));
    partial.Wake();
    // The same failure takes two routes: a tap from the view is logged and does not throw, while
    // `SetState` throws to its caller. Neither changes the state, and the failed tap leaves the
    // lever open to input.
    partial.tapPosition(static_cast<int>(LeverState::Forward1));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "No region defined for given state."));
    EXPECT_EQ(partial.CurrentState(), LeverState::Neutral);
    EXPECT_TRUE(partial.Interactable());
    EXPECT_THROW(partial.SetState(LeverState::Forward1), common::ArgumentError);
    EXPECT_EQ(partial.CurrentState(), LeverState::Neutral);
}

TEST_F(LeverTest, APressReleasedWithinTheDragThresholdIsATapOnItsPosition)
{
    lever->setDragThreshold(10);
    lever->pressPosition(static_cast<int>(LeverState::Forward2), 50, 125);
    // 30 sideways but only 9 along the lever. Only the vertical distance is held against the
    // threshold of 10, so the press remains a tap.
    lever->movePointer(80, 134);
    EXPECT_FALSE(lever->IsDragging()) << "sideways and under the threshold";
    lever->releasePointer();
    harness.RunFor(0.6);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    EXPECT_EQ(events, std::vector<LeverState>{LeverState::Forward2});
}

TEST_F(LeverTest, APressMovedPastTheDragThresholdDragsTheHandleFromThePress)
{
    lever->setDragThreshold(10);
    lever->pressPosition(lever->neutralState(), 50, 250);
    // A movement of exactly the threshold already starts the drag. The handle then follows the
    // full 10 from the press, not just the part beyond the threshold.
    lever->movePointer(50, 240);
    EXPECT_TRUE(lever->IsDragging());
    EXPECT_EQ(lever->handlePosition(), QPointF(50, 240));
    lever->movePointer(50, 125);
    lever->movePointer(50, 125);
    EXPECT_EQ(lever->handlePosition(), QPointF(50, 125));
    lever->releasePointer();
    EXPECT_FALSE(lever->IsDragging());
    harness.RunFor(0.6);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
    EXPECT_EQ(events, std::vector<LeverState>{LeverState::Forward2});
}

TEST_F(LeverTest, ACancelledPressDropsItsTapAndEndsItsDrag)
{
    lever->pressPosition(static_cast<int>(LeverState::Forward2), 50, 125);
    lever->cancelPointer();
    // The release after a cancel finds no press to complete, so the tap on `Forward2` never starts
    // a glide.
    lever->releasePointer();
    harness.RunFor(0.6);
    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);

    lever->pressPosition(lever->neutralState(), 50, 250);
    lever->movePointer(50, 125);
    lever->movePointer(50, 125);
    // Unlike a dropped tap, a cancelled drag keeps the state it had reached, here `Forward2` after
    // two moves to the same point.
    lever->cancelPointer();
    EXPECT_FALSE(lever->IsDragging());
    harness.RunFor(0.6);
    EXPECT_EQ(lever->CurrentState(), LeverState::Forward2);
}

TEST_F(LeverTest, NeutralIsTheMiddlePositionAndTheThresholdIsADistance)
{
    EXPECT_EQ(lever->property("neutralState").toInt(), static_cast<int>(LeverState::Neutral));
    EXPECT_EQ(lever->neutralState(), 4);
    lever->setDragThreshold(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lever drag threshold -1 is not a distance."));
    // The refused −1 leaves the threshold at the 10 that the lever started with.
    EXPECT_EQ(lever->dragThreshold(), 10);
}
