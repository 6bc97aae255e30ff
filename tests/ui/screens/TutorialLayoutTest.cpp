/*
 * Checks where the tutorial puts its cut-out and its card, first on the plain geometry of a layout
 * value and then through a tutorial of three steps. A control's rectangle grows by half the
 * spacing into the cut-out, the room left on each side of it gives a card width, and the heights
 * measured for those widths decide where the card stands. In the second part the tests play the
 * view: they report control rectangles and card heights, tap on to the next step and watch the
 * signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTestBed.h"
#include "common/Log.h"
#include "ui/screens/Tutorial.h"
#include "ui/screens/TutorialLayout.h"
#include "ui/screens/TutorialStep.h"

using namespace toytrain;
using screens::Tutorial;
using screens::TutorialLayout;
using screens::TutorialStep;

namespace {
/// A phone's overlay: 1280 by 720 pixels, 44 between things, cards at most 1320 wide.
TutorialLayout PhoneOverlay() { return {.area = QRectF(0, 0, 1280, 720), .spacing = 44, .cardMaxWidth = 1320}; }

/// The same height on every side.
TutorialLayout::Heights SameOnEachSide(qreal height) { return {height, height, height, height}; }

// Edges that coincide count as inside, so a card standing exactly on the margin passes.
bool CardInside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

/// Counts a signal's emissions.
template <typename Signal>
std::shared_ptr<int> Emissions(Tutorial* tutorial, Signal signal)
{
    // The connection can last as long as the tutorial, longer than a counter made inside a loop;
    // the lambda's own share keeps the number alive for later emissions.
    auto count = std::make_shared<int>(0);
    QObject::connect(tutorial, signal, [count] { ++*count; });
    return count;
}

/// Two rectangles share more than an edge.
bool CardOverlaps(const QRectF& a, const QRectF& b)
{
    const QRectF shared = a.intersected(b);
    return shared.width() > 0 && shared.height() > 0;
}

// One placement: the cut-out and the measured heights go in, the card is what must come out.
// Heights stand in the order below, above, right, left.
struct TutorialCardCase {
    std::string name;
    QRectF cutOut;
    TutorialLayout::Heights heights;
    QRectF card;
};
}  // namespace

TEST(TutorialLayoutTest, TheCutOutFramesTheControlWithHalfTheSpacingRoundIt)
{
    const TutorialLayout layout = PhoneOverlay();
    // Half of 44 is 22 on each side: left 100 - 22 = 78, top 200 - 22 = 178, width 50 + 44 = 94,
    // height 60 + 44 = 104.
    EXPECT_EQ(layout.CutOut(QRectF(100, 200, 50, 60)), QRectF(78, 178, 94, 104));
    EXPECT_TRUE(layout.CutOut(QRectF()).isNull()) << "a control that is not laid out gets no cut-out";
    // One side of zero length is enough to count as not laid out.
    EXPECT_TRUE(layout.CutOut(QRectF(100, 200, 0, 60)).isNull());
}

TEST(TutorialLayoutTest, TheCardIsOfferedTheRoomOnEachSideOfTheCutOutInsideTheMargin)
{
    const TutorialLayout layout = PhoneOverlay();
    // A cut-out at the top right: room below and to its left, none above or to its right.
    const QRectF cutOut(1000, 20, 240, 200);
    // The margin leaves 44 to 1236 across and 44 to 676 down. The room below starts one spacing
    // under the cut-out, at 220 + 44 = 264, and is 676 - 264 = 412 high; the room on the left ends
    // at 1000 - 44 = 956 and is 912 wide.
    EXPECT_EQ(layout.Room(cutOut, TutorialLayout::Below), QRectF(44, 264, 1192, 412));
    // Above would have to end at 20 - 44 = -24 and right would have to start at 1240 + 44 = 1284,
    // both beyond the margin.
    EXPECT_TRUE(layout.Room(cutOut, TutorialLayout::Above).isEmpty());
    EXPECT_TRUE(layout.Room(cutOut, TutorialLayout::Right).isEmpty());
    EXPECT_EQ(layout.Room(cutOut, TutorialLayout::Left), QRectF(44, 44, 912, 632));
    // A side without room is offered width 0.
    EXPECT_EQ(layout.CardWidths(cutOut), (TutorialLayout::Widths{1192, 0, 0, 912}));

    TutorialLayout narrow = layout;
    narrow.cardMaxWidth = 600;
    EXPECT_EQ(narrow.CardWidths(cutOut), (TutorialLayout::Widths{600, 0, 0, 600})) << "no card is wider than its most";
}

TEST(TutorialLayoutTest, TheCardStandsOnTheWidestSideWhereItFitsWholeNextToTheCutOut)
{
    const TutorialLayout layout = PhoneOverlay();
    // Height decides first, width second. At 400 the card fits below (412) and on the left (632),
    // and below is wider, 1192 against 912; at 500 only the left is high enough. Beside the
    // cut-out the card is centred on it, then pushed inside the margin: middle 120 less 250 gives
    // -130, so the top becomes 44. The record button's middle is 360, so a card 500 high starts at
    // 110 and needs no push.
    const std::vector<TutorialCardCase> cases{
        {"below the remote control's toggle, as far right as the margin lets it",
         QRectF(1000, 20, 240, 200), SameOnEachSide(400), QRectF(44, 264, 1192, 400)},
        {"too tall below the toggle: on its left, at the top",
         QRectF(1000, 20, 240, 200), SameOnEachSide(500), QRectF(44, 44, 912, 500)},
        {"beside the sound buttons on the right, lined up with their middle",
         QRectF(900, 200, 350, 350), SameOnEachSide(300), QRectF(44, 225, 812, 300)},
        {"right of the record button, the only side it fits",
         QRectF(20, 220, 280, 280), {900, 900, 500, 900}, QRectF(344, 110, 892, 500)},
        {"above a control at the bottom, centred on it",
         QRectF(540, 500, 200, 200), {300, 300, 300, 300}, QRectF(44, 156, 1192, 300)},
        {"where the heights differ, the side it fits on though narrower",
         QRectF(1000, 20, 240, 200), {450, 0, 0, 450}, QRectF(44, 44, 912, 450)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF card = layout.Card(c.cutOut, c.heights);
        EXPECT_EQ(card, c.card);
        EXPECT_FALSE(CardOverlaps(card, c.cutOut));
        EXPECT_TRUE(CardInside(card, layout.area.adjusted(44, 44, -44, -44)));
    }
}

TEST(TutorialLayoutTest, ACardThatFitsNowhereTakesTheSideItLacksLeastOnAndStaysInTheWindow)
{
    const TutorialLayout layout = PhoneOverlay();
    // Room of 412 below, 632 on the left: 700 lacks least on the left, and uses the margin.
    const QRectF cutOut(1000, 20, 240, 200);
    // 700 lacks 288 below but only 68 on the left. The card may enter the margin but not leave the
    // window, so its top is 720 - 700 = 20.
    const QRectF card = layout.Card(cutOut, SameOnEachSide(700));
    EXPECT_EQ(card, QRectF(44, 20, 912, 700));
    EXPECT_FALSE(CardOverlaps(card, cutOut));
    EXPECT_TRUE(CardInside(card, layout.area));
    // Taller than the window: its top stays in it.
    EXPECT_EQ(layout.Card(cutOut, SameOnEachSide(900)).top(), 0);
}

TEST(TutorialLayoutTest, WhereverTheControlStandsACardThatFitsSomewhereCoversNoneOfTheCutOut)
{
    // Two windows that differ in height, spacing and card width. The positions run up to the far
    // edges, so some controls stick out: at x 1200 one ends at 1360 in a window 1280 wide.
    for (const TutorialLayout& layout : {PhoneOverlay(), TutorialLayout{.area = QRectF(0, 0, 1280, 960), .spacing = 26, .cardMaxWidth = 787}}) {
        for (qreal x = 0; x < layout.area.width(); x += 80) {
            for (qreal y = 0; y < layout.area.height(); y += 60) {
                for (const qreal height : {150.0, 300.0, 450.0}) {
                    const QRectF cutOut = layout.CutOut(QRectF(x, y, 160, 160));
                    const TutorialLayout::Heights heights = SameOnEachSide(height);
                    // Worked out from the rooms, not from the card, to leave out positions where
                    // the height fits on no side; there the card may have to cover the cut-out.
                    bool fits = false;
                    for (std::size_t side = 0; side < TutorialLayout::SideCount; ++side) {
                        const QRectF room = layout.Room(cutOut, static_cast<TutorialLayout::Side>(side));
                        fits = fits || (!room.isEmpty() && room.height() >= height);
                    }
                    if (!fits) continue;
                    SCOPED_TRACE(QString("control at %1,%2, card %3 high").arg(x).arg(y).arg(height).toStdString());
                    const QRectF card = layout.Card(cutOut, heights);
                    EXPECT_FALSE(CardOverlaps(card, cutOut));
                    EXPECT_TRUE(CardInside(card, layout.area));
                    // A card that fits keeps its measured height and is not stretched to the room.
                    EXPECT_EQ(card.height(), height);
                }
            }
        }
    }
}

TEST(TutorialLayoutTest, WithoutAWindowOrMeasuredCardThereIsNoCard)
{
    const QRectF cutOut(1000, 20, 240, 200);
    TutorialLayout layout = PhoneOverlay();
    // Height 0 stands for a card not measured yet.
    EXPECT_TRUE(layout.Card(cutOut, SameOnEachSide(0)).isNull());
    layout.area = QRectF();
    EXPECT_TRUE(layout.Card(cutOut, SameOnEachSide(300)).isNull());
    // The window is put back first, so that the zero width is the only reason left for having no
    // card.
    layout = PhoneOverlay();
    layout.cardMaxWidth = 0;
    EXPECT_TRUE(layout.Card(cutOut, SameOnEachSide(300)).isNull());
}

namespace {
// Holds a tutorial with the phone's measures and the rectangles a view would report for three
// controls. As a member of the derived fixture it is destroyed before the inherited harness.
class TutorialPlacementTest : public screens::testing::ScreensTest {
protected:
    TutorialPlacementTest()
    {
        std::vector<std::unique_ptr<TutorialStep>> steps;
        for (const char* name : {"remoteControlButton", "skinButtons", "recordButton"}) {
            steps.push_back(std::make_unique<TutorialStep>(name, "sound_tutorial_next"));
        }
        tutorial = std::make_unique<Tutorial>(std::move(steps));
        tutorial->Wake();
        tutorial->setArea(QRectF(0, 0, 1280, 720));
        tutorial->setSpacing(44);
        tutorial->setCardMaxWidth(1320);
        tutorial->Step(0).setExplainedRect(QRectF(1022, 42, 154, 154));
        tutorial->Step(1).setExplainedRect(QRectF(927, 220, 309, 309));
        tutorial->Step(2).setExplainedRect(QRectF(44, 242, 231, 231));
    }

    // Taps the button of the current step, as the user does to go on; the step is looked up on
    // each call because the tap changes it.
    void Next() { tutorial->Step(static_cast<std::size_t>(tutorial->currentStep())).button()->tap(); }

    std::unique_ptr<Tutorial> tutorial;
};
}  // namespace

TEST_F(TutorialPlacementTest, EachStepsCutOutFramesItsControlAsTheViewReportsIt)
{
    EXPECT_EQ(tutorial->Step(0).explainedItem(), "remoteControlButton");
    // 1022 - 22 = 1000 and 154 + 44 = 198. The anchors are there before the tutorial is shown.
    EXPECT_EQ(tutorial->Step(0).maskAnchor(), QRectF(1000, 20, 198, 198));
    EXPECT_EQ(tutorial->Step(2).maskAnchor(), QRectF(22, 220, 275, 275));

    tutorial->Show();
    EXPECT_EQ(tutorial->maskRect(), QRectF(1000, 20, 198, 198));
    const auto moved = Emissions(tutorial.get(), &Tutorial::changed);
    tutorial->Step(0).setExplainedRect(QRectF(900, 42, 154, 154));
    EXPECT_EQ(tutorial->maskRect(), QRectF(878, 20, 198, 198)) << "the cut-out follows its control";
    EXPECT_EQ(*moved, 1);

    tutorial->setSpacing(20);
    // Half of 20 is 10: 900 - 10 = 890 and 154 + 20 = 174.
    EXPECT_EQ(tutorial->maskRect(), QRectF(890, 32, 174, 174)) << "and the room round it";
    // The new spacing also reaches a step that is not showing.
    EXPECT_EQ(tutorial->Step(2).maskAnchor(), QRectF(34, 232, 251, 251));

    tutorial->Step(0).setExplainedRect(QRectF());
    EXPECT_TRUE(tutorial->maskRect().isNull()) << "a control that no longer shows leaves no cut-out";
}

TEST_F(TutorialPlacementTest, TheCardOfEachStepStandsBesideItsCutOutAtTheHeightTheViewMeasures)
{
    tutorial->Show();
    // The cut-out ends at 1198, and 1198 + 44 = 1242 lies past the margin at 1236, so the right
    // gets no width.
    EXPECT_EQ(tutorial->cardWidths(), (QList<qreal>{1192, 0, 0, 912}));
    EXPECT_TRUE(tutorial->cardRect().isNull()) << "no card before the view measures it";

    const auto placed = Emissions(tutorial.get(), &Tutorial::cardRectChanged);
    // Below is 676 - 262 = 414 high, less than 500; the left has 632, enough for 450.
    tutorial->setCardHeights({500, 0, 0, 450});
    EXPECT_EQ(tutorial->cardRect(), QRectF(44, 44, 912, 450)) << "too tall below the toggle: on its left";
    EXPECT_EQ(*placed, 1);

    for (std::size_t step = 1; step < tutorial->StepCount(); ++step) {
        SCOPED_TRACE(step);
        const auto offered = Emissions(tutorial.get(), &Tutorial::cardWidthsChanged);
        Next();
        EXPECT_EQ(*offered, 1) << "the widths follow the step's cut-out";
        const QList<qreal> widths = tutorial->cardWidths();
        QList<qreal> heights;
        // A side without width has no card to measure and reports 0. At 400 step 1 fits on the
        // left only, 817 wide, and step 2 on the right only, 895 wide.
        for (const qreal width : widths) heights.append(width > 0 ? 400 : 0);
        tutorial->setCardHeights(heights);
        const QRectF card = tutorial->cardRect();
        EXPECT_FALSE(card.intersects(tutorial->maskRect()));
        EXPECT_TRUE(tutorial->area().adjusted(44, 44, -44, -44).contains(card));
        EXPECT_EQ(card.height(), 400);
    }
}

TEST_F(TutorialPlacementTest, HeightsForAnotherCountOfSidesAreLoggedAndLeaveTheCardWhereItIs)
{
    tutorial->Show();
    tutorial->setCardHeights({400, 0, 0, 400});
    const QRectF card = tutorial->cardRect();
    // Two heights cannot be matched to four sides, so the whole list is refused and the heights of
    // the call before stay in force.
    tutorial->setCardHeights({300, 300});
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "The tutorial's card needs one height per side of the cut-out: 4 heights, not 2; the card stays."));
    EXPECT_EQ(tutorial->cardRect(), card);
    EXPECT_EQ(tutorial->cardHeights(), (QList<qreal>{400, 0, 0, 400}));
}
