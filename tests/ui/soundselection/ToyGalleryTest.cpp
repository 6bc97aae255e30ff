/*
 * Checks the full-screen toy gallery and the fitter that sizes its pictures. The first tests call
 * the static calculations directly; the others drive an opened scene by swipes, arrow taps and
 * light-ups, then compare the strip's position with the item it should rest on. The toys form a
 * ring of 15, so item X values and the strip's X are compared with each other and not with fixed
 * numbers. Positions and picture sizes settle over frames, so the harness has to run before they
 * are read.
 */
#include "ui/soundselection/ToyGallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SoundSelectionScene.h"

using namespace toytrain;
using namespace toytrain::soundselection;
using engine::Vector2;
using AspectMode = AreaOfInterestFitter::AspectMode;
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

namespace {
class ToyGalleryTest : public fixtures::SoundSelectionScene {
protected:
    /// A 1000 × 500 gallery showing 500 × 500 pictures, so that a slot is the gallery's width.
    void OpenSizedScene()
    {
        // The sizes can be set only on an opened scene, and the time afterwards lets the layout
        // and the strip settle.
        OpenScene();
        fitter->setParentSize({1000, 500});
        gallery->setFrameSize({1000, 500});
        harness.RunFor(0.3);
    }

    void Swipe(float deltaX)
    {
        gallery->beginDragAtPixels(0);
        gallery->dragToPixels(deltaX);
        gallery->endDrag();
    }
};
}  // namespace

TEST(AreaOfInterestFitterTest, TheArtworkIsDrawnSoThatItsAreaOfInterestCoversTheRectangle)
{
    struct Case {
        Vector2 rect, full, area, expected;
    };
    // The scale is the rectangle divided by the area of interest, applied to the whole artwork:
    // 300 / 960 = 0.3125, so 1920 × 1080 becomes 600 × 337.5. An empty rectangle gives an empty
    // picture.
    const std::vector<Case> cases = {
        {{1000, 500}, {4000, 2000}, {2000, 1000}, {2000, 1000}},
        {{500, 500}, {256, 256}, {256, 256}, {500, 500}},
        {{300, 100}, {1920, 1080}, {960, 320}, {600, 337.5f}},
        {{0, 0}, {400, 400}, {100, 100}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AreaOfInterestFitter::PictureSizeFor(c.rect, c.full, c.area), c.expected) << c.rect.x << "x" << c.rect.y;
    }
}

TEST(AreaOfInterestFitterTest, TheRectangleKeepsTheAreasRatioInsideOrAroundItsParent)
{
    struct Case {
        Vector2 parent;
        float ratio;
        AspectMode mode;
        Vector2 expected;
    };
    // Fitting takes the largest rectangle of the ratio inside the parent, enveloping the smallest
    // around it. For 400 × 800 and ratio 2 that is 400 × 200, bound by the width, or 1600 × 800,
    // bound by the height.
    const std::vector<Case> cases = {
        {{1000, 500}, 1, AspectMode::FitInParent, {500, 500}},
        {{1000, 500}, 1, AspectMode::EnvelopeParent, {1000, 1000}},
        {{400, 800}, 2, AspectMode::FitInParent, {400, 200}},
        {{400, 800}, 2, AspectMode::EnvelopeParent, {1600, 800}},
        {{600, 300}, 2, AspectMode::FitInParent, {600, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AreaOfInterestFitter::FitRect(c.parent, c.ratio, c.mode), c.expected) << c.parent.x << "x" << c.parent.y;
    }
}

TEST(AreaOfInterestFitterTest, ArtworkWithoutASizeIsRefused)
{
    // One zero or negative side is enough, whether in the area of interest or in the full artwork.
    EXPECT_THROW(AreaOfInterestFitter({100, 100}, {0, 100}), common::ArgumentError);
    EXPECT_THROW(AreaOfInterestFitter({100, -1}, {100, 100}), common::ArgumentError);
}

TEST(ToyGalleryMathsTest, TheMoonlitPicturesFadeOverOnePictureOfDistance)
{
    struct Case {
        std::vector<float> offsets;
        float slotWidth;
        std::optional<float> alpha;
    };
    // The nearest picture decides, by distance and not by side: for -500 and -1500 it is 500 away,
    // half a slot, so the alpha is 0.5. Beyond one slot the result stays at 0. Without a slot
    // width or without pictures there is nothing to divide, and no alpha is returned.
    const std::vector<Case> cases = {
        {{0, -1000}, 1000, 1.0f},
        {{1000, 0}, 1000, 1.0f},
        {{-500, -1500}, 1000, 0.5f},
        {{-1000, -2000}, 1000, 0.0f},
        {{7000, 6000}, 1000, 0.0f},
        {{0, 0}, 0, std::nullopt},
        {{}, 1000, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ToyGallery::MoonlitAlpha(c.offsets, c.slotWidth), c.alpha) << c.slotWidth;
}

TEST(ToyGalleryMathsTest, TheDraggedDistanceIsCountedInPicturesPositiveWhenPulledLeft)
{
    struct Case {
        float itemX, stripX, slotWidth;
        std::optional<float> pictures;
    };
    // Item and strip position add up to the picture's displacement, and the sign is turned: 2000 -
    // 1800 = 200 to the right is -0.2 pictures. A slot width of 0 yields no value.
    const std::vector<Case> cases = {
        {0, -50, 1000, 0.05f},
        {0, -200, 1000, 0.2f},
        {2000, -1800, 1000, -0.2f},
        {0, -50, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToyGallery::DraggedPictures(c.itemX, c.stripX, c.slotWidth), c.pictures) << c.stripX;
    }
}

TEST_F(ToyGalleryTest, BeforeAnySizeIsKnownTheMoonlitPicturesAreNotDarkened)
{
    OpenScene();
    harness.RunFrames(3);
    EXPECT_EQ(gallery->SlotWidth(), 0.0f);
    // With a slot width of 0 the alpha calculation returns nothing, and the pictures must then
    // stay at full alpha.
    for (int toy : {13, 14}) {
        EXPECT_FALSE(std::isnan(gallery->Item(toy).baseAlpha())) << toy;
        EXPECT_EQ(gallery->Item(toy).baseAlpha(), 1.0f) << toy;
    }
    EXPECT_EQ(gallery->BackgroundColour(), (engine::Colour{1, 1, 1, 1}));
}

TEST_F(ToyGalleryTest, ThePicturesAreTheToysFullScreenArtworkInToyOrder)
{
    OpenScene();
    EXPECT_EQ(gallery->Item(0).picture(), QString("gallery/forward"));
    EXPECT_EQ(gallery->Item(8).picture(), QString("gallery/depot_workshop"));
    EXPECT_EQ(gallery->Item(14).picture(), QString("gallery/dusk_tunnel"));
}

TEST_F(ToyGalleryTest, OnAScreenWiderThanThePicturesASlotIsTheScreensWidth)
{
    OpenSizedScene();
    EXPECT_EQ(gallery->Item(0).Size(), (Vector2{500, 500}));
    EXPECT_EQ(gallery->SlotWidth(), 1000.0f);
    EXPECT_EQ(gallery->Item(1).X() - gallery->Item(0).X(), 1000.0f);
    // The last toy lies one slot to the left of the first, not fourteen to the right, so the ring
    // can be swiped across its seam.
    EXPECT_EQ(gallery->Item(14).X() - gallery->Item(0).X(), -1000.0f);
    EXPECT_EQ(gallery->Item(0).center(), QPointF(500, 250));
    EXPECT_EQ(gallery->Item(1).center(), QPointF(1500, 250));
}

TEST_F(ToyGalleryTest, ASmallSwipeSpringsBackAndALargerOneFlipsToTheNextToy)
{
    OpenSizedScene();
    // 50 of 1000 pixels is 0.05 pictures, too little to flip, while 200 below is 0.2 and enough.
    // The toy changes as soon as the drag ends; the strip needs the following 0.2 s to arrive.
    Swipe(-50);
    harness.RunFor(0.2);
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
    EXPECT_EQ(gallery->StripX(), -gallery->Item(0).X());

    Swipe(-200);
    EXPECT_EQ(carousel->selectedButtonIndex(), 1);
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Station);
    harness.RunFor(0.2);
    EXPECT_EQ(gallery->selectedImageIndex(), 1);
    EXPECT_EQ(gallery->StripX(), -gallery->Item(1).X());

    Swipe(300);
    EXPECT_EQ(carousel->selectedButtonIndex(), 0);
}

TEST_F(ToyGalleryTest, HalfwayBetweenTheLastToyAndTheFirstTheMoonlitPicturesAreAtHalfAlpha)
{
    OpenSizedScene();
    // One step left from toy 0 crosses the seam to toy 14, whose background is black.
    carousel->leftArrow()->tap();
    harness.RunFor(0.3);
    EXPECT_EQ(gallery->Item(14).baseAlpha(), 1.0f);
    EXPECT_EQ(gallery->BackgroundColour(), (engine::Colour{0, 0, 0, 1}));

    gallery->beginDragAtPixels(0);
    // Half a slot towards toy 0 puts picture 14 at 500 from the middle, hence 0.5. Picture 13
    // takes the same alpha although it is farther away, and the background stands midway between
    // black and white.
    gallery->dragToPixels(-500);
    harness.RunFrames(1);

    EXPECT_FLOAT_EQ(gallery->Item(13).baseAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(gallery->Item(14).baseAlpha(), 0.5f);
    EXPECT_EQ(gallery->backgroundColor(), QString("#FF808080"));
}

TEST_F(ToyGalleryTest, ASecondLightUpWithinASecondStartsAgainFromTheAlphaReached)
{
    OpenSizedScene();
    gallery->HighlightCurrentToy();
    harness.RunFor(0.25);
    const float reached = gallery->Item(0).highlightAlpha();
    EXPECT_NEAR(reached, 0.5f, 0.05f);

    gallery->HighlightCurrentToy();
    harness.RunFrames(1);
    // A light-up begun again from 0 would be below the reached alpha after one frame, so this
    // comparison tells the two apart.
    EXPECT_GT(gallery->Item(0).highlightAlpha(), reached);
    float highest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        harness.RunFrames(1);
        highest = std::max(highest, gallery->Item(0).highlightAlpha());
    }
    EXPECT_GT(highest, 0.95f);
    // A full duration after the peak search, the light-up must have ended and left nothing behind.
    harness.RunFor(ToyGallery::HIGHLIGHT_DURATION);
    EXPECT_EQ(gallery->Item(0).highlightAlpha(), 0.0f);
}

TEST_F(ToyGalleryTest, ALightUpStoppedForAnotherToyLeavesThePreviousToyDark)
{
    OpenSizedScene();
    gallery->HighlightCurrentToy();
    harness.RunFor(0.25);
    carousel->rightArrow()->tap();

    gallery->HighlightCurrentToy();

    // Read without running a frame: starting the light-up for the new toy has to clear the
    // previous one at once.
    EXPECT_EQ(gallery->Item(0).highlightAlpha(), 0.0f);
    harness.RunFor(0.25);
    EXPECT_GT(gallery->Item(1).highlightAlpha(), 0.4f);
    EXPECT_EQ(gallery->Item(0).highlightAlpha(), 0.0f);
}

TEST_F(ToyGalleryTest, ThePictureSizeIsComputedAgainOneFrameAfterTheScreenChanges)
{
    OpenSizedScene();
    int reports = 0;
    fitter->SizeChanged.Add(this, [&](Vector2) { ++reports; });

    harness.Device().displayWidth = 2400;
    // The first frame after the change must not report yet; the new size is computed on the
    // second.
    harness.RunFrames(1);
    EXPECT_EQ(reports, 0);
    harness.RunFrames(1);
    EXPECT_EQ(reports, 1);

    fitter->setParentSize({1000, 800});
    harness.RunFrames(2);
    EXPECT_EQ(reports, 2);
    // The square area fits 800 high into 1000 × 800. The picture is still narrower than the
    // gallery, so the slot keeps the gallery's width.
    EXPECT_EQ(fitter->PictureSize(), (Vector2{800, 800}));
    EXPECT_EQ(gallery->SlotWidth(), 1000.0f);
    // The handler refers to the local counter, so it must not outlive this test.
    fitter->SizeChanged.Remove(this);
}

namespace {
struct FastSteps {
    bool forward;
    int taps;
};

class ToyGalleryFastStepsTest : public ToyGalleryTest, public ::testing::WithParamInterface<FastSteps> {};
}  // namespace

// Taps come faster than the strip can move, so each one shifts the goal of a movement still under
// way. With 15 toys, eight steps forward end on a toy that is only seven away backward; a strip
// that headed for the final toy by the shortest way would turn round, and the check after each
// frame catches that.
TEST_P(ToyGalleryFastStepsTest, ArrowTapsOneFrameApartMoveTheStripTheShortWayToItsTargetWithoutSwingingBack)
{
    const auto [forward, taps] = GetParam();
    OpenSizedScene();
    const float slot = gallery->SlotWidth();
    // The strip's position in pictures, growing as it moves on to the next toys.
    const auto pictures = [&] { return -gallery->StripX() / slot; };
    const float direction = forward ? 1.0f : -1.0f;
    const float start = pictures();
    float previous = start;
    const auto expectNoSwingBack = [&] {
        const float now = pictures();
        // Multiplying by the direction makes one comparison serve both ways; the small allowance
        // is for float rounding.
        EXPECT_GE((now - previous) * direction, -1e-4f) << "swung back from " << previous << " to " << now;
        previous = now;
    };
    for (int tap = 0; tap < taps; ++tap) {
        (forward ? carousel->rightArrow() : carousel->leftArrow())->tap();
        harness.RunFrames(1);
        expectNoSwingBack();
    }
    for (int frame = 0; frame < 30; ++frame) {
        harness.RunFrames(1);
        expectNoSwingBack();
    }
    // The remainder of a negative number is negative in C++, so 15 is added before the second
    // modulo: three steps back give -3, then 12.
    const int target = ((forward ? taps : -taps) % 15 + 15) % 15;
    EXPECT_EQ(gallery->selectedImageIndex(), target);
    EXPECT_EQ(gallery->StripX(), -gallery->Item(target).X());
    EXPECT_EQ(gallery->Item(target).center(), QPointF(500, 250));
    // It followed every tap, a picture each.
    EXPECT_FLOAT_EQ(pictures() - start, direction * static_cast<float>(taps));
}

INSTANTIATE_TEST_SUITE_P(Taps, ToyGalleryFastStepsTest,
                         ::testing::Values(FastSteps{true, 8}, FastSteps{false, 8}, FastSteps{true, 14},
                                           FastSteps{false, 3}),
                         [](const ::testing::TestParamInfo<FastSteps>& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores here, so the direction is spelled out instead of using
                             // a sign.
                             return std::string(info.param.forward ? "Forward" : "Backward") +
                                    std::to_string(info.param.taps);
                         });

TEST_F(ToyGalleryTest, TheStripMovesByTheStepsBetweenThePointersPositionsAndANonPositionIsLogged)
{
    OpenSizedScene();
    const float start = gallery->StripX();
    gallery->beginDragAtPixels(300);
    gallery->dragToPixels(250);
    EXPECT_EQ(gallery->StripX(), start - 50);
    gallery->dragToPixels(180);
    // Counted from the start of the drag: 50 for the first step and 70 for the second.
    EXPECT_EQ(gallery->StripX(), start - 120);
    // Had this value been kept as the last position, the next step would be not a number as well
    // and the strip would be lost.
    gallery->dragToPixels(std::numeric_limits<qreal>::quiet_NaN());
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Pointer position nan is not a position."));
    EXPECT_EQ(gallery->StripX(), start - 120);
    gallery->dragToPixels(200);
    // The step is 20 to the right from 180, which takes the strip from -120 to -100.
    EXPECT_EQ(gallery->StripX(), start - 100) << "from the last position, not the refused one";
    gallery->endDrag();
}
