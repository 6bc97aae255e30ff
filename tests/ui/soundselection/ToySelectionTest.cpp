/*
 * Checks the toy carousel inside its scene, and the strip arithmetic beneath it as plain
 * functions. The table tests call ToySelection's static lookups and StripLayout directly, without
 * a scene. The fixture tests begin with OpenScene, then drive the carousel by taps, arrows or
 * drags and read back its index, strip position, sound target and log. Scrolling advances with the
 * harness's frames, so a test that wants the place where the strip comes to rest first runs until
 * IsAutoScrolling is false. A toy is in the middle when StripX equals minus its X.
 */
#include "ui/soundselection/ToySelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/Errors.h"
#include "SoundSelectionScene.h"
#include "ui/soundselection/StripLayout.h"

using namespace toytrain;
using namespace toytrain::soundselection;
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

namespace {
class ToySelectionTest : public fixtures::SoundSelectionScene {
protected:
    /// Every toy's position relative to the chosen one.
    std::vector<float> PositionsRelativeToChosen() const
    {
        // Toy positions are strip coordinates, so taking the chosen toy's X away leaves numbers
        // that depend neither on where the strip was wrapped nor on how far it has scrolled.
        const float chosen = carousel->Item(carousel->selectedButtonIndex()).X();
        std::vector<float> relative;
        for (int i = 0; i < carousel->ItemsCount(); ++i) relative.push_back(carousel->Item(i).X() - chosen);
        return relative;
    }

    bool IsCentredOnChosenToy() const
    {
        // An exact comparison of floats, which holds because the scroll ends by snapping onto its
        // target. While the strip is still moving this is false.
        return carousel->StripX() == -carousel->Item(carousel->selectedButtonIndex()).X();
    }
};
}  // namespace

TEST(ToyIndexTest, EveryToyIndexNamesItsSoundTargetAndOnlyTheLastTwoAreMoonlit)
{
    const std::vector<SoundTarget> expected = {
        SoundTarget::Forward,       SoundTarget::Station,           SoundTarget::Celebrate,
        SoundTarget::Stop,          SoundTarget::Backing,           SoundTarget::Crash,
        SoundTarget::Repair,        SoundTarget::DepotWash,         SoundTarget::DepotWorkShop,
        SoundTarget::BlazeActionTunnel, SoundTarget::CascadeTunnel, SoundTarget::CanyonActionTunnel,
        SoundTarget::WobbleTunnel,  SoundTarget::MoonlitStation,    SoundTarget::DuskTunnel,
    };
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        EXPECT_EQ(ToySelection::GetSoundTargetForToyButtonIndex(i), expected[static_cast<std::size_t>(i)]) << i;
        // Indices 13 and 14, MoonlitStation and DuskTunnel, are the moonlit ones, so a toy
        // inserted before them moves this boundary as well as the table.
        EXPECT_EQ(ToySelection::IsMoonlit(i), i >= 13) << i;
    }
}

TEST(ToyIndexTest, AnIndexOutsideTheToysIsRefusedByName)
{
    // The nearest wrong index on each side, -1 and 15, and one far outside.
    for (int index : {-1, 15, 100}) {
        try {
            ToySelection::GetSoundTargetForToyButtonIndex(index);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << index;
        } catch (const common::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.what(), std::to_string(index) + " is not a valid index.");
            EXPECT_EQ(error.ParamName(), "toyButtonIndex");
        }
    }
}

TEST(StripLayoutTest, TheChosenElementSitsAtTheCentreWithTheOthersWrappedAroundIt)
{
    struct Case {
        int chosen, count;
        float centre, spacing;
        std::vector<float> expected;
    };
    // With 15 elements seven lie on each side: for chosen 0, element 7 is at 7 * 200 = 1400 and
    // element 8 wraps to -1400. An even count cannot split evenly and the extra element goes to
    // the right, so of four around element 0 two follow at 5 and 10 and one precedes at -5.
    const std::vector<Case> cases = {
        {7, 15, 1400, 200, {0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800}},
        {0, 15, 0, 200, {0, 200, 400, 600, 800, 1000, 1200, 1400, -1400, -1200, -1000, -800, -600, -400, -200}},
        {14, 15, 0, 1000, {1000, 2000, 3000, 4000, 5000, 6000, 7000, -7000, -6000, -5000, -4000, -3000, -2000, -1000, 0}},
        {1, 4, 10, 5, {5, 10, 15, 20}},
        {0, 4, 0, 5, {0, 5, 10, -5}},
        {0, 1, 3, 200, {3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripLayout::Around(c.chosen, c.count, c.centre, c.spacing), c.expected) << c.chosen << " of " << c.count;
    }
}

TEST(StripLayoutTest, TheWindowShowsTheMostWholeElementsTheRoomHoldsAndIsJustWideEnoughForThem)
{
    // The count shown is odd, so the chosen element has equally many on both sides; that is why
    // four elements in ample room still give three. One element is the minimum width, 180 + 2 * 20
    // = 220, kept even when the room is zero or negative or there are no elements. For all 15 the
    // width is 2 (7 * 200 + 70 + 20) = 2980.
    struct Case {
        float room;
        int count;
        StripWindow expected;
    };
    // Spacing 200, elements 140 wide, the chosen one 180, 20 to spare at each end: three need
    // 2 (200 + 70 + 20) = 580, five 980, seven 1380.
    const std::vector<Case> cases = {
        {579, 15, {1, 220}},
        {580, 15, {3, 580}},
        {900, 15, {3, 580}},
        {980, 15, {5, 980}},
        {1400, 15, {7, 1380}},
        {100000, 15, {15, 2980}},
        {100000, 4, {3, 580}},
        {0, 15, {1, 220}},
        {-5, 15, {1, 220}},
        {500, 1, {1, 220}},
        {500, 0, {0, 220}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripLayout::Fit(c.room, c.count, 200, 140, 180, 20), c.expected) << c.room << " for " << c.count;
    }
}

TEST_F(ToySelectionTest, TheRoomTheViewGivesSetsTheWindowAndNonsenseIsRefused)
{
    OpenScene();
    int changes = 0;
    QObject::connect(carousel, &ToySelection::windowChanged, [&] { ++changes; });
    carousel->setRoom(1000);
    EXPECT_EQ(carousel->visibleCount(), 5);
    // Four spacings and a toy, and the fade at both ends.
    EXPECT_EQ(carousel->windowWidth(), 4 * ToySelection::SPACING + 140 + 2 * ToySelection::FadeWidth);
    EXPECT_EQ(carousel->fadeWidth(), ToySelection::FadeWidth);
    EXPECT_EQ(changes, 1);

    // NaN is tried beside -1 because every ordered comparison with it is false: a plain test for
    // "less than 0" would let it through.
    for (qreal nonsense : {-1.0, std::numeric_limits<qreal>::quiet_NaN()}) carousel->setRoom(nonsense);
    EXPECT_EQ(carousel->room(), 1000);
    EXPECT_EQ(carousel->Window().visibleCount, 5);
    // Still the one change from the accepted room, so a refused value must not emit windowChanged.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The carousel's room must be a width of at least 0 layout units, not -1."));
}

TEST_F(ToySelectionTest, TheCarouselStartsOnTheFirstToyCentredAndChosen)
{
    OpenScene();
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Forward);
    EXPECT_TRUE(IsCentredOnChosenToy());
    EXPECT_TRUE(carousel->Item(0).selected());
    EXPECT_EQ(carousel->Item(0).Size(), (engine::Vector2{180, 180}));
    EXPECT_EQ(carousel->Item(1).Size(), (engine::Vector2{140, 140}));
    EXPECT_EQ(carousel->Item(7).picture(), QString("toys/depot_wash"));
    EXPECT_EQ(carousel->Item(8).picture(), QString("toys/depot_workshop"));
}

TEST_F(ToySelectionTest, TheArrowsWrapAroundAtBothEnds)
{
    OpenScene();
    // Left from toy 0 wraps to 14, and the gallery must follow. The right arrow is then tapped
    // without running the harness in between, so the way back does not depend on the first scroll
    // having finished.
    carousel->leftArrow()->tap();
    EXPECT_EQ(carousel->selectedButtonIndex(), 14);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::DuskTunnel);
    EXPECT_EQ(gallery->selectedImageIndex(), 14);
    carousel->rightArrow()->tap();
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Forward);
    EXPECT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    EXPECT_TRUE(IsCentredOnChosenToy());
}

TEST_F(ToySelectionTest, TappingTheChosenToyChangesNothing)
{
    OpenScene();
    // Toy 3 is chosen and at rest before the handler is added, so the counter sees nothing but the
    // second tap.
    carousel->tapToy(3);
    ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    int announcements = 0;
    targetSelection->SelectedSoundTargetChanged.Add(this, [&](SoundTarget) { ++announcements; });

    carousel->tapToy(3);

    EXPECT_EQ(announcements, 0);
    EXPECT_FALSE(carousel->IsAutoScrolling());
    // The handler refers to a local variable, so it is removed under the same key before the test
    // body returns.
    targetSelection->SelectedSoundTargetChanged.Remove(this);
}

TEST_F(ToySelectionTest, AfterChoosingToySevenTheOthersLieSevenOnEachSide)
{
    OpenScene();
    carousel->tapToy(7);
    EXPECT_EQ(PositionsRelativeToChosen(), (std::vector<float>{-1400, -1200, -1000, -800, -600, -400, -200, 0, 200, 400,
                                                                600, 800, 1000, 1200, 1400}));
}

TEST_F(ToySelectionTest, TheAutomaticScrollCoversATenthOfTheRestEachFrameAndSnapsWithinOneUnit)
{
    OpenScene();
    carousel->tapToy(3);
    // The tap itself takes the first step. From 0 to -600 the strip moves 60, then a tenth of the
    // remaining 540, which is 54, then a tenth of 486, which is 48.6.
    std::vector<float> positions = {carousel->StripX()};
    for (int frame = 0; frame < 2; ++frame) {
        harness.RunFrames(1);
        positions.push_back(carousel->StripX());
    }
    EXPECT_FLOAT_EQ(positions[0], -60);
    EXPECT_FLOAT_EQ(positions[1] - positions[0], -54);
    EXPECT_FLOAT_EQ(positions[2] - positions[1], -48.6f);

    ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    // Tenths alone would approach -600 without landing on it; the final snap makes the exact
    // comparison possible.
    EXPECT_EQ(carousel->StripX(), -600);
    EXPECT_EQ(carousel->selectedButtonIndex(), 3);
}

TEST_F(ToySelectionTest, ADragStopsTheAutomaticScrollAndTheSelectionFollowsTheFinger)
{
    OpenScene();
    carousel->tapToy(3);
    ASSERT_TRUE(carousel->IsAutoScrolling());

    carousel->beginDragAtUnits(0);
    EXPECT_FALSE(carousel->IsAutoScrolling());
    // The drag adds to the 60 units the tap already scrolled: the strip is at -310, and toy 2 at
    // 400 is nearer to 310 than toy 1 at 200. Drag positions count from the start of the drag, so
    // -550 gives -610, next to toy 3 at 600.
    carousel->dragToUnits(-250);
    EXPECT_EQ(carousel->selectedButtonIndex(), 2);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Celebrate);
    carousel->dragToUnits(-550);
    EXPECT_EQ(carousel->selectedButtonIndex(), 3);

    carousel->endDrag();
    EXPECT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    EXPECT_TRUE(IsCentredOnChosenToy());
    EXPECT_EQ(carousel->selectedButtonIndex(), 3);
}

TEST_F(ToySelectionTest, DraggingPastTheLastToyKeepsWrappingAround)
{
    OpenScene();
    carousel->beginDragAtUnits(0);
    // Twenty steps of 100 move the strip 2000 to the right, ten toys back from toy 0, and -10
    // wrapped by 15 is 5. Each step is shorter than the spacing, so there is a toy near the middle
    // throughout.
    for (int step = 1; step <= 20; ++step) carousel->dragToUnits(100 * step);
    carousel->endDrag();
    ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    EXPECT_EQ(carousel->selectedButtonIndex(), 5);
    EXPECT_TRUE(IsCentredOnChosenToy());
}

TEST_F(ToySelectionTest, ADragThatLeavesNoToyNearTheMiddleIsLoggedAndTheCarouselStaysUsable)
{
    OpenScene();
    carousel->beginDragAtUnits(0);
    // One jump of 5000 passes the whole strip, whose outermost toys lie 1400 from the middle. The
    // failed search is logged instead of thrown, and it ends the drag.
    EXPECT_NO_THROW(carousel->dragToUnits(5000));
    EXPECT_TRUE(log.Contains(common::LogLevel::Exception, "Did not find button close to center."));
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_FALSE(carousel->IsDragging());
    // The finger may still be down after the drag was ended, so a further move and the release
    // must do no harm.
    carousel->dragToUnits(5100);
    EXPECT_NO_THROW(carousel->endDrag());

    EXPECT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 3.0));
    EXPECT_TRUE(IsCentredOnChosenToy());
    carousel->tapToy(4);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Backing);
}

TEST_F(ToySelectionTest, ATapOnAToyThatDoesNotExistIsLoggedAndIgnored)
{
    OpenScene();
    carousel->tapToy(15);
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Toy button 15 does not exist; the carousel has 15."));
}

TEST_F(ToySelectionTest, TheViewGetsEachToysCentreInItsOwnCoordinates)
{
    OpenScene();
    carousel->setFrameSize({1000, 300});
    carousel->tapToy(1);
    // The centres include the strip's position, so they are read at rest: the chosen toy at half
    // the frame, 500 and 150, its neighbours 200 to either side.
    ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsAutoScrolling(); }, 2.0));
    EXPECT_EQ(carousel->Item(1).center(), QPointF(500, 150));
    EXPECT_EQ(carousel->Item(2).center(), QPointF(700, 150));
    EXPECT_EQ(carousel->Item(0).center(), QPointF(300, 150));
}

TEST_F(ToySelectionTest, ASelectionBeyondOneTurnIsRefusedAndKeepsTheChosenToy)
{
    OpenScene();
    // Unlike a tap on a missing toy, which is logged, a direct selection more than 15 back throws,
    // and must do so before any state changes.
    EXPECT_THROW(carousel->SelectButton(-16, true), common::ArgumentOutOfRangeError);
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Forward);
}

TEST_F(ToySelectionTest, LockingDuringADragEndsItAndBringsBothStripsBackToTheChosenToy)
{
    OpenScene();
    fitter->setParentSize({1000, 500});
    gallery->setFrameSize({1000, 500});
    harness.RunFor(0.3);
    carousel->beginDragAtUnits(0);
    carousel->dragToUnits(-250);
    gallery->beginDragAtPixels(0);
    gallery->dragToPixels(-300);
    // No scroll preceded this drag, so -250 lies nearest to toy 1 at 200.
    ASSERT_EQ(carousel->selectedButtonIndex(), 1);

    targetSelection->InputLock().SetLocked(true);
    // Without the lock this move would bring toy 3 near the middle, so an index that stays at 1
    // shows that moves after locking are ignored.
    carousel->dragToUnits(-650);
    gallery->dragToPixels(-700);
    harness.RunFor(1.0);

    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_FALSE(gallery->IsDragging());
    EXPECT_EQ(carousel->selectedButtonIndex(), 1);
    EXPECT_TRUE(IsCentredOnChosenToy());
    EXPECT_EQ(gallery->selectedImageIndex(), 1);
    EXPECT_EQ(gallery->StripX(), -gallery->Item(1).X());
}
