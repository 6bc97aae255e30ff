/*
 * Checks the picture and the disc colour that belong to each sound set, station sound and
 * recording, and then that the buttons of the sound selection show them. The first tests ask for
 * the faces directly and read the shipped SVG files as text, so nothing is rendered. The later
 * ones open the scene, one of them with a connected engine to compare the button's face with the
 * sound sent. The arrays of sounds stand in button order, and the scene tests use one index for
 * both.
 */
#include "ui/soundselection/SoundPictures.h"

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/Errors.h"
#include "testing/Harness.h"
#include "SoundSelectionScene.h"

namespace toytrain::soundselection {
namespace {

using SoundSkin = SoundPictures::SoundSkin;
using StationSoundId = SoundPictures::StationSoundId;
using Face = SoundPictures::Face;

// A file that cannot be opened gives an empty text, not an error; the canvas check then fails and
// names the picture.
std::string SoundArt(const std::string& name)
{
    std::ifstream file(engine::testing::Harness::DefaultAssetFolder() + "/art/" + name + ".svg");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The palette of the artwork, upper case as the pictures write it.
const std::set<std::string> ArtPalette = {"#2E2A47", "#FFFFFF", "#FFF6E0", "#9BDCFF", "#7DD66B", "#3FAF5A",
                                       "#FFD23F", "#FF9F1C", "#FF5C5C", "#D9414B", "#3D8BFF", "#9B6BFF",
                                       "#B5763C", "#B8C2CF", "#5E6678", "#3B3F7A"};

// Entry i belongs to skin button i and to toy sound button i.
const SoundSkin SoundSets[] = {SoundSkin::Skin1, SoundSkin::Skin2, SoundSkin::Skin3, SoundSkin::Skin4};
// Button 0 sends StationMalmoe and button 6 StationSpace, so the order here has to change together
// with the buttons.
const StationSoundId StationSounds[] = {StationSoundId::StationMalmoe, StationSoundId::StationBerlin,
                                   StationSoundId::StationLondon, StationSoundId::StationParis,
                                   StationSoundId::StationNewYork, StationSoundId::StationTokyo,
                                   StationSoundId::StationSpace};

// Four sets, seven station sounds and one recording make 12 faces. The recording is taken from the
// skins only: the station gives the same face, and a second copy would fail the check that no
// picture repeats.
std::vector<Face> EverySoundFace()
{
    std::vector<Face> faces;
    for (const SoundSkin skin : SoundSets) faces.push_back(SoundPictures::OfSkin(skin));
    for (const StationSoundId id : StationSounds) faces.push_back(SoundPictures::OfStationSound(id));
    faces.push_back(SoundPictures::OfSkin(SoundSkin::RecordedSound));
    return faces;
}

TEST(SoundPicturesTest, EverySoundSetAndEveryStationSoundHasAPictureOfItsOwn)
{
    std::set<std::string> pictures;
    // For a picture already in the set, insert returns false in second, and the message names the
    // duplicate.
    for (const Face& face : EverySoundFace()) EXPECT_TRUE(pictures.insert(face.picture).second) << face.picture;
    EXPECT_EQ(pictures.size(), 12u);
}

TEST(SoundPicturesTest, TheSetsDifferInColourTooAndEveryDiscIsOfThePalette)
{
    std::set<std::string> colours;
    // Only the sets have to differ in colour; station sounds may share one.
    for (const SoundSkin skin : SoundSets) colours.insert(SoundPictures::OfSkin(skin).colour);
    EXPECT_EQ(colours.size(), 4u);
    for (const Face& face : EverySoundFace()) EXPECT_TRUE(ArtPalette.count(face.colour)) << face.picture << " " << face.colour;
}

TEST(SoundPicturesTest, TheRecordingShowsTheMicrophoneForAToyAndForTheStation)
{
    const Face recording{"icons/microphone", "#FFF6E0"};
    EXPECT_EQ(SoundPictures::OfSkin(SoundSkin::RecordedSound), recording);
    EXPECT_EQ(SoundPictures::OfStationSound(StationSoundId::RecordedSound), recording);
}

TEST(SoundPicturesTest, EachPictureIsShippedOnTheIconCanvasInThePalettesColoursOnly)
{
    // Lower case is matched too, so that a colour written that way is found and then misses the
    // upper-case palette. The iterator keeps a pointer to the expression, which must therefore
    // outlive the loop.
    const std::regex colour("#[0-9A-Fa-f]{6}");
    for (const Face& face : EverySoundFace()) {
        const std::string svg = SoundArt(face.picture);
        ASSERT_NE(svg.find(R"(width="256" height="256" viewBox="0 0 256 256")"), std::string::npos) << face.picture;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(ArtPalette.count(it->str())) << face.picture << " " << it->str();
        // These are plain substrings: Gradient without a bracket catches both linearGradient and
        // radialGradient.
        for (const char* banned : {"<text", "<image", "Gradient", "<filter", "<mask", "<clipPath", "<pattern"})
            EXPECT_EQ(svg.find(banned), std::string::npos) << face.picture << " " << banned;
    }
}

TEST(SoundPicturesTest, ASkinWithoutAButtonAndValuesOutsideTheEnumerationsAreRefused)
{
    // Skin5 is a named enumerator, yet it is refused just as the cast numbers are.
    EXPECT_THROW(SoundPictures::OfSkin(SoundSkin::Skin5), common::ArgumentError);
    EXPECT_THROW(SoundPictures::OfSkin(static_cast<SoundSkin>(7)), common::ArgumentError);
    EXPECT_THROW(SoundPictures::OfStationSound(static_cast<StationSoundId>(248)), common::ArgumentError);
}

class SoundButtonFacesTest : public fixtures::SoundSelectionScene {
protected:
    // Turns what a button shows back into a Face, so that it can be compared whole with the
    // expected one.
    static Face FaceOf(SoundButtonsSelectionGroup* group, int index)
    {
        const auto& button = group->Button(index);
        return {button.picture().toStdString(), button.colour().toStdString()};
    }
};

TEST_F(SoundButtonFacesTest, ASetShowsTheSameFaceOnItsSkinButtonAndOnEachToysButtonOfItsSound)
{
    OpenScene();
    // The skin group has four buttons and the toys' group five; the recording is checked apart,
    // after the loop.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FaceOf(skinButtons, i), SoundPictures::OfSkin(SoundSets[i])) << i;
        EXPECT_EQ(FaceOf(toySoundButtons, i), FaceOf(skinButtons, i)) << i;
    }
    EXPECT_EQ(FaceOf(toySoundButtons, SoundSkinSelection::RecordedSoundIndex), SoundPictures::OfSkin(SoundSkin::RecordedSound));
}

TEST_F(SoundButtonFacesTest, EachStationButtonShowsTheCityItSendsToTheEngine)
{
    ConnectTrain();
    OpenScene();
    // Has to follow OpenScene: the carousel it taps is null until the scene is built.
    ChooseToy(SoundTarget::Station);
    for (int button = 0; button < 7; ++button) {
        stationSoundButtons->Button(button).tap();
        const StationSoundId sent = StationSounds[button];
        // The choice travels over the virtual radio, so frames run until the engine reports it,
        // for 3 seconds at most. An empty optional equals no sound and keeps the wait going.
        ASSERT_TRUE(harness.RunUntil(
            [&] {
                return engine->SoundChoice(static_cast<std::uint8_t>(SoundTarget::Station)) ==
                       std::optional<std::uint8_t>(static_cast<std::uint8_t>(sent));
            },
            3.0))
            << button;
        EXPECT_EQ(FaceOf(stationSoundButtons, button), SoundPictures::OfStationSound(sent)) << button;
    }
    EXPECT_EQ(FaceOf(stationSoundButtons, SoundSkinSelection::StationRecordedSoundIndex),
              SoundPictures::OfStationSound(StationSoundId::RecordedSound));
}

}  // namespace
}  // namespace toytrain::soundselection
