/*
 * Checks the overlay that lights up the toys of a sound skin one after another, first its fade
 * curve alone and then its run inside a scene. OpenScene registers a small scene, loads it and
 * runs a frame, after which the fixture's pointers are set. A test then starts a skin's sequence,
 * steps the harness and reads picture and alpha together through Now(). Looks compare their floats
 * exactly, so the frame lengths and slot durations passed to OpenScene are binary fractions.
 */
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/Harness.h"
#include "ui/soundselection/AreaOfInterestFitter.h"

using namespace toytrain;
using namespace toytrain::soundselection;
using SoundSkin = protocol::TavoCommandMessage::SoundSkin;

namespace {
class SoundSkinModeBackgroundHighlightingTest : public ::testing::Test {
public:
    // Public because the stream operator below names it from outside the class.
    struct Look {
        std::string picture;
        float alpha;
        bool operator==(const Look&) const = default;
    };

protected:
    /// Three toys: "a" lights up for skins 1 and 2, "b" for 2, "c" for 1 and 3; nothing for 4.
    /// Frames of a length that adds up exactly keep the clock on the table's values.
    void OpenScene(float durationPerToy, double frameSeconds)
    {
        harness.SetFrameSeconds(frameSeconds);
        engine::SceneManager::RegisterScene("SkinMode", [this, durationPerToy](engine::Scene& scene) {
            fitter = scene.Add<AreaOfInterestFitter>(engine::Vector2{1920, 1080}, engine::Vector2{960, 540});
            highlighting = scene.Add<SoundSkinModeBackgroundHighlighting>(
                fitter,
                std::vector<ToySprite>{{"a", {SoundSkin::Skin1, SoundSkin::Skin2}},
                                       {"b", {SoundSkin::Skin2}},
                                       {"c", {SoundSkin::Skin1, SoundSkin::Skin3}}},
                durationPerToy);
        });
        engine::SceneManager::LoadScene("SkinMode");
        harness.RunFrames(1);
    }

    Look Now() const { return {highlighting->HighlightPicture(), highlighting->highlightAlpha()}; }

    engine::testing::Harness harness;
    // Null until a scene's builder has run, so a test opens its scene before it uses either
    // pointer.
    AreaOfInterestFitter* fitter = nullptr;
    SoundSkinModeBackgroundHighlighting* highlighting = nullptr;
};

// Sits in the namespace of the fixture so that argument-dependent lookup finds it when GoogleTest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& out, const SoundSkinModeBackgroundHighlightingTest::Look& look)
{
    return out << look.picture << " at " << look.alpha;
}
}  // namespace

TEST(SkinModeHighlightAlphaTest, EachToyFadesInToTheMiddleOfItsSlotAndOutAgain)
{
    struct Case {
        double elapsed;
        float duration;
        std::optional<float> alpha;
    };
    // The alpha peaks at half the slot: 0.125 s of a 0.5 s slot is a quarter of the way, hence
    // 0.5. The slot excludes its end, so an elapsed time equal to the duration yields no alpha at
    // all, which is distinct from an alpha of 0.
    const std::vector<Case> cases = {
        {0, 1, 0.0f}, {0.25, 1, 0.5f}, {0.5, 1, 1.0f}, {0.75, 1, 0.5f}, {1, 1, std::nullopt},
        {1.5, 1, std::nullopt}, {0.125, 0.5, 0.5f}, {0.375, 0.5, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundSkinModeBackgroundHighlighting::AlphaAt(c.elapsed, c.duration), c.alpha) << c.elapsed;
    }
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, TheToysOfTheSkinLightUpOneAfterAnotherAndTheOverlayClearsAtTheEnd)
{
    OpenScene(1.0f, 0.125);
    highlighting->PlayHighlightAnimationForSkin1();
    EXPECT_EQ(Now(), (Look{"a", 0}));

    // A frame is an eighth of a slot and moves the alpha by 0.25. The eighth frame, at 1.0 s,
    // already belongs to "c"; "b" is passed over because it lacks Skin1. The sixteenth ends the
    // sequence with the alpha cleared and the picture left at "c".
    const std::vector<Look> expected = {
        {"a", 0.25f}, {"a", 0.5f}, {"a", 0.75f}, {"a", 1}, {"a", 0.75f}, {"a", 0.5f}, {"a", 0.25f}, {"c", 0},
        {"c", 0.25f}, {"c", 0.5f}, {"c", 0.75f}, {"c", 1}, {"c", 0.75f}, {"c", 0.5f}, {"c", 0.25f}, {"c", 0},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        harness.RunFrames(1);
        EXPECT_EQ(Now(), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_FALSE(highlighting->IsPlaying());
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, TheSequenceRunsOnRealTimeWhenGameTimeFallsBehind)
{
    OpenScene(2.0f, 0.5);
    highlighting->PlayHighlightAnimationForSkin3();
    const double gameStart = engine::Time::timeAsDouble();
    harness.RunFrames(1);
    // Secures the premise: unless game time advanced by less than the frame, the next check could
    // not tell the clocks apart. In real time, 0.5 s of a 2 s slot is halfway up the fade.
    ASSERT_LT(engine::Time::timeAsDouble() - gameStart, 0.5);
    EXPECT_EQ(Now(), (Look{"c", 0.5f}));
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, TheLastToysFinalFrameDoesNotStayLit)
{
    OpenScene(1.0f, 0.375);
    highlighting->PlayHighlightAnimationForSkin3();
    // Two frames reach 0.75 s, where the alpha has fallen to 0.5. The third lands at 1.125 s, past
    // the slot, so the curve never passes through 0 on a frame and the overlay must be cleared by
    // the end of the sequence itself.
    harness.RunFrames(2);
    EXPECT_EQ(Now(), (Look{"c", 0.5f}));
    harness.RunFrames(1);
    EXPECT_EQ(Now(), (Look{"c", 0}));
    EXPECT_FALSE(highlighting->IsPlaying());
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, AnotherSkinMidSequenceClearsTheOverlayAndStartsAtItsFirstToy)
{
    OpenScene(1.0f, 0.125);
    highlighting->PlayHighlightAnimationForSkin1();
    // Ten frames are 1.25 s: the slot of "a" is over and "c" is a quarter through its own.
    harness.RunFrames(10);
    ASSERT_EQ(Now(), (Look{"c", 0.5f}));

    highlighting->PlayHighlightAnimationForSkin2();
    EXPECT_EQ(Now(), (Look{"a", 0}));
    harness.RunFrames(2);
    EXPECT_EQ(Now(), (Look{"a", 0.5f}));
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, ASkinNoToySupportsEndsAtOnceWithTheOverlayClear)
{
    OpenScene(1.0f, 0.125);
    highlighting->PlayHighlightAnimationForSkin4();
    EXPECT_FALSE(highlighting->IsPlaying());
    EXPECT_EQ(Now(), (Look{"", 0}));

    // A skin without toys must also stop a sequence that is already running and clear the alpha it
    // had reached.
    highlighting->PlayHighlightAnimationForSkin1();
    harness.RunFrames(2);
    highlighting->PlayHighlightAnimationForSkin4();
    EXPECT_FALSE(highlighting->IsPlaying());
    EXPECT_EQ(highlighting->highlightAlpha(), 0.0f);
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, ThreeToysAtTheDefaultDurationTakeAboutOneSecond)
{
    engine::SceneManager::RegisterScene("Default", [this](engine::Scene& scene) {
        fitter = scene.Add<AreaOfInterestFitter>(engine::Vector2{1920, 1080}, engine::Vector2{960, 540});
        highlighting = scene.Add<SoundSkinModeBackgroundHighlighting>(
            fitter, SoundSkinModeBackgroundHighlighting::ToySpritesInToyOrder());
    });
    engine::SceneManager::LoadScene("Default");
    harness.RunFrames(1);
    highlighting->PlayHighlightAnimationForSkin4();
    const double start = engine::Time::realtimeAsDouble();
    // The end is noticed on a frame, not between two, which is why the check below allows two
    // frames of difference.
    ASSERT_TRUE(harness.RunUntil([&] { return !highlighting->IsPlaying(); }, 5.0));
    // Skin 4 belongs to the seven toys that are not accessories.
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - start, 7 * SoundSkinModeBackgroundHighlighting::DefaultDurationPerToy,
                2 * harness.FrameSeconds());
}

TEST_F(SoundSkinModeBackgroundHighlightingTest, TheBackgroundTakesTheFittersSize)
{
    OpenScene(1.0f, 0.125);
    fitter->setParentSize({1000, 1000});
    harness.RunFrames(2);
    // The area of interest is 16:9, so inside 1000 × 1000 it becomes 1000 × 562.5. The artwork is
    // twice the area in both directions, which gives 2000 × 1125.
    EXPECT_EQ(highlighting->pictureSize(), QSizeF(2000, 1125));
}
