/*
 * Checks that the toy picture names, the shipped SVG files and the places of the toys in the
 * landscape agree with one another. Most tests walk all toy buttons, turn each index into its
 * sound target, ask for a name or place and then search the text of the matching art file. The
 * drawings are compared as plain text, not parsed, so how an attribute is written matters as well
 * as its value. The remaining tests cover the place and sprite lookups by toy index and the
 * refusal of targets that have no toy.
 */
#include "ui/soundselection/ToyPictures.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "testing/Harness.h"
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"
#include "ui/soundselection/ToySelection.h"

namespace toytrain::soundselection {
namespace {

using SoundTarget = ToyPictures::SoundTarget;

// A file that can't be opened gives an empty string and no exception, so a missing picture shows
// up as a failed search in the calling test.
std::string ArtFile(const std::string& name)
{
    std::ifstream file(engine::testing::Harness::DefaultAssetFolder() + "/art/" + name + ".svg");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

SoundTarget ToyTarget(int index) { return ToySelection::GetSoundTargetForToyButtonIndex(index); }

TEST(ToyPicturesTest, EveryToyHasItsOwnIconGalleryPictureAndLightUpAmongTheShippedArt)
{
    // One set is shared by all toys and all three kinds of picture, so a gallery picture may not
    // reuse an icon's name either.
    std::set<std::string> names;
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        for (const std::string& name : {ToyPictures::NameOf(ToyTarget(i)), ToyPictures::GalleryNameOf(ToyTarget(i)),
                                        ToyPictures::SkinModeHighlightNameOf(ToyTarget(i))}) {
            // Inserting reports false when the name is already there, which is how a duplicate is
            // caught.
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_NE(ArtFile(name).find("<svg"), std::string::npos) << name;
        }
    }
    EXPECT_NE(ArtFile(ToyPictures::SkinModeBackgroundName).find("<svg"), std::string::npos);
}

TEST(ToyPicturesTest, GalleryAndSkinModePicturesAreDrawnOnTheSharedCanvas)
{
    // The width and height are each used twice. The match is exact, so an art file has to write
    // these three attributes in this order with single spaces between them.
    const std::string canvas = fmt::format(R"(width="{0}" height="{1}" viewBox="0 0 {0} {1}")",
                                           ToyPictures::CanvasSize.x, ToyPictures::CanvasSize.y);
    EXPECT_NE(ArtFile(ToyPictures::SkinModeBackgroundName).find(canvas), std::string::npos);
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        EXPECT_NE(ArtFile(ToyPictures::GalleryNameOf(ToyTarget(i))).find(canvas), std::string::npos) << i;
        EXPECT_NE(ArtFile(ToyPictures::SkinModeHighlightNameOf(ToyTarget(i))).find(canvas), std::string::npos) << i;
    }
}

// The zoom between the two views starts at the toy's place, so its light-up must glow there.
TEST(ToyPicturesTest, EachLightUpIsCentredOnItsToysPlaceInTheLandscape)
{
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        const engine::Vector2 place = ToyPictures::SkinModePlaceOf(ToyTarget(i));
        // The longer raw string delimiter is needed because the text itself contains a closing
        // bracket followed by a quote, which would end a plain raw string early.
        const std::string glow = fmt::format(R"svg(transform="translate({0} {1})")svg", place.x, place.y);
        EXPECT_NE(ArtFile(ToyPictures::SkinModeHighlightNameOf(ToyTarget(i))).find(glow), std::string::npos) << i;
        // The landscape must place something at the same point, so moving a toy means changing the
        // place table, its light-up and the background together.
        EXPECT_NE(ArtFile(ToyPictures::SkinModeBackgroundName).find(glow), std::string::npos) << i;
    }
}

TEST(ToyPicturesTest, ToysStandApartInsideTheLandscapesMiddle)
{
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        const engine::Vector2 a = ToyPictures::SkinModePlaceOf(ToyTarget(i));
        // The limits lie evenly around (960, 540), the middle of a 1920 × 1080 landscape: 600 to
        // each side and 400 up and down.
        EXPECT_GT(a.x, 360);
        EXPECT_LT(a.x, 1560);
        EXPECT_GT(a.y, 140);
        EXPECT_LT(a.y, 940);
        // Starting after i compares each pair once and keeps a toy from being compared with
        // itself. Being 110 apart on one axis is enough, since two boxes overlap only when they
        // are close on both.
        for (int j = i + 1; j < ToySelection::ToyCount; ++j) {
            const engine::Vector2 b = ToyPictures::SkinModePlaceOf(ToyTarget(j));
            // A toy in the landscape is drawn about 110 units wide and high.
            EXPECT_TRUE(std::abs(a.x - b.x) >= 110 || std::abs(a.y - b.y) >= 110) << i << " and " << j;
        }
    }
}

TEST(ToyPicturesTest, ThePlaceOfAToyIsGivenAsFractionsOfTheLandscape)
{
    // Toy 7 stands at (700, 650), which gives about (0.365, 0.602).
    const QPointF depotWash = SoundSkinModeBackgroundHighlighting::ToyPlace(7);
    EXPECT_NEAR(depotWash.x(), 700.0 / 1920, 1e-6);
    EXPECT_NEAR(depotWash.y(), 650.0 / 1080, 1e-6);
    // Indices just outside the toys at either end give the middle of the landscape and do not
    // throw, unlike the lookups by target.
    EXPECT_EQ(SoundSkinModeBackgroundHighlighting::ToyPlace(15), QPointF(0.5, 0.5));
    EXPECT_EQ(SoundSkinModeBackgroundHighlighting::ToyPlace(-1), QPointF(0.5, 0.5));
}

TEST(ToyPicturesTest, TheSkinModeLightsUpEachToysGlowInToyOrderAccessoriesWithoutSkinFour)
{
    using SoundSkin = SoundSkinModeBackgroundHighlighting::SoundSkin;
    // A sample of toys with the sprite and the skin four support expected of each. Toys 6 and 7
    // are neighbours on either side of the change from supported to unsupported.
    const struct {
        int toy;
        const char* sprite;
        bool skinFour;
    } cases[] = {{0, "skinmode/highlight_forward", true},      {1, "skinmode/highlight_station", true},
                 {6, "skinmode/highlight_repair", true},       {7, "skinmode/highlight_depot_wash", false},
                 {12, "skinmode/highlight_wobble_tunnel", false}, {14, "skinmode/highlight_dusk_tunnel", false}};
    const auto sprites = SoundSkinModeBackgroundHighlighting::ToySpritesInToyOrder();
    // This has to stop the test on a mismatch, because the loop below indexes the list by toy
    // number up to 14.
    ASSERT_EQ(sprites.size(), static_cast<std::size_t>(ToySelection::ToyCount));
    for (const auto& c : cases) {
        const ToySprite& sprite = sprites[static_cast<std::size_t>(c.toy)];
        EXPECT_EQ(sprite.Sprite(), c.sprite);
        EXPECT_TRUE(sprite.SupportsSkin(SoundSkin::Skin1) && sprite.SupportsSkin(SoundSkin::Skin3)) << c.toy;
        EXPECT_EQ(sprite.SupportsSkin(SoundSkin::Skin4), c.skinFour) << c.toy;
    }
}

TEST(ToyPicturesTest, ATargetWithoutAToyHasNoPictures)
{
    // These are valid sound targets that no toy button stands for. Each of the three lookups is
    // tried with a different one.
    EXPECT_THROW(ToyPictures::GalleryNameOf(SoundTarget::Horn), common::ArgumentError);
    EXPECT_THROW(ToyPictures::SkinModeHighlightNameOf(SoundTarget::DepotEntry), common::ArgumentError);
    EXPECT_THROW(ToyPictures::SkinModePlaceOf(SoundTarget::AllSoundTargets), common::ArgumentError);
}

}  // namespace
}  // namespace toytrain::soundselection
