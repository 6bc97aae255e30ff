/*
 * Compares the app's shipped sound files with the code that synthesizes them. Files are read from
 * the asset folder and decoded, then checked for format, length and loudness and matched sample by
 * sample with a fresh synthesis. Other tests look at the synthesized samples directly, for silent
 * edges and a smooth music loop, and at the 16-bit writer with a small table of values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/effects/WaveFile.h"
#include "testing/Harness.h"
#include "tools/content/AppSoundFiles.h"
#include "tools/content/AppSoundSynthesizer.h"

namespace toytrain::content {
namespace {

namespace fs = std::filesystem;

// The gap between neighbouring 16-bit sample values once they are scaled to the range -1 to 1,
// about 0.00003.
constexpr float OneStep = 1.0f / 32767.0f;

common::Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

platform::AudioClipPtr ShippedClip(const AppSoundFiles::Clip& clip)
{
    const auto path = engine::testing::Harness::DefaultAssetFolder() / AppSoundFiles::AssetPath(clip);
    return effects::WaveFile::Read(ReadFile(path), clip.name);
}

const AppSoundFiles::Clip& ClipNamed(const std::string& name)
{
    const auto& clips = AppSoundFiles::Clips();
    // The name must belong to one of the clips, because the search result is dereferenced
    // directly.
    return *std::find_if(clips.begin(), clips.end(), [&](const auto& clip) { return clip.name == name; });
}

float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    // Takes absolute values so that a deep negative swing counts as much as a positive one; an
    // empty list gives 0.
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

struct ExpectedClip {
    const char* name;
    double seconds;
};

// The order matters as well as the names, since the first test compares this table with the clip
// list as a sequence.
const ExpectedClip Expected[] = {
    {"sound_tap", 0.12},
    {"sound_error", 0.6},
    {"sound_train_connected", 1.4},
    {"sound_zoom_to_expert", 0.4},
    {"sound_zoom_to_skins", 0.4},
    {"sound_remote_control_show", 0.3},
    {"sound_remote_control_hide", 0.3},
    {"sound_tutorial_next", 0.5},
    {"music_main_menu", 28.8},
};

TEST(AppSoundFilesTest, TheAppShipsExactlyTheClipsItsScreensPlay)
{
    std::vector<std::string> names;
    for (const auto& clip : AppSoundFiles::Clips()) names.push_back(clip.name);
    std::vector<std::string> expected;
    for (const auto& clip : Expected) expected.push_back(clip.name);
    EXPECT_EQ(names, expected);
}

TEST(AppSoundFilesTest, EveryShippedClipIsMono16BitOfItsLengthLoudButNeverClipped)
{
    for (const auto& expected : Expected) {
        SCOPED_TRACE(expected.name);
        const auto& clip = ClipNamed(expected.name);
        const auto content = ReadFile(engine::testing::Harness::DefaultAssetFolder() / AppSoundFiles::AssetPath(clip));
        // Guards the read of byte 34 below; 44 bytes is the size of the plain WAV header.
        ASSERT_GE(content.size(), 44u);
        EXPECT_EQ(content[34], 16);  // bits per sample
        const auto shipped = ShippedClip(clip);

        EXPECT_EQ(shipped->Channels(), 1);
        EXPECT_EQ(shipped->Frequency(), AppSoundSynthesizer::SampleRate);
        // Adding 0.5 before the truncating cast rounds to the nearest sample, so a product that
        // lands just below a whole number does not lose one.
        EXPECT_EQ(shipped->SampleCount(), static_cast<int>(expected.seconds * AppSoundSynthesizer::SampleRate + 0.5));
        const float peak = Peak(shipped->Samples());
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.9f);
    }
}

TEST(AppSoundFilesTest, RegeneratingEveryClipGivesTheShippedSamplesWithinOneStep)
{
    for (const auto& clip : AppSoundFiles::Clips()) {
        SCOPED_TRACE(clip.name);
        const auto shipped = ShippedClip(clip);
        const auto regenerated = effects::WaveFile::Read(AppSoundFiles::WaveFile(clip), clip.name);
        // Must hold before the loop, which indexes both clips up to the shipped count.
        ASSERT_EQ(regenerated->SampleCount(), shipped->SampleCount());
        float largest = 0;
        for (int i = 0; i < shipped->SampleCount(); ++i)
            largest = std::max(largest, std::fabs(regenerated->Samples()[i] - shipped->Samples()[i]));
        // Allows a rounding difference of one step, with half a step to spare for float error; a
        // difference of two steps fails.
        EXPECT_LE(largest, 1.5f * OneStep);
    }
}

TEST(AppSoundFilesTest, ShortClipsStartAndEndInSilenceSoTheyNeverClick)
{
    for (const auto& clip : AppSoundFiles::Clips()) {
        // The music is meant to sound across its ends, so the loop test below covers it instead.
        if (clip.name == "music_main_menu") continue;
        SCOPED_TRACE(clip.name);
        const auto samples = clip.synthesize();
        EXPECT_LT(std::fabs(samples.front()), 0.02f);
        EXPECT_LT(std::fabs(samples.back()), 0.02f);
    }
}

TEST(AppSoundFilesTest, MenuMusicLoopsWithoutAJumpLargerThanItsOwnSteps)
{
    const auto music = ClipNamed("music_main_menu").synthesize();
    float largestStep = 0;
    // The largest change between neighbouring samples is the yardstick for the seam: a jump no
    // bigger than this already occurs inside the music.
    for (std::size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));

    // On looping, the last sample is followed by the first, so their difference is the step heard
    // at the seam.
    EXPECT_LE(std::fabs(music.front() - music.back()), largestStep);
    // The seam carries sound (notes ring across it) rather than a silent gap.
    EXPECT_GT(Peak({music.end() - 200, music.end()}), 0.001f);
}

TEST(AppSoundFilesTest, WritingSamplesRoundsToTheNearestStepAndClampsOutOfRangeValues)
{
    // The last two inputs lie outside the range and must come back as 1 and -1. 0.5 is 16383.5
    // steps, halfway between two whole ones, so the comparison allows a deviation of one step.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
    const auto clip = effects::WaveFile::Read(AppSoundFiles::WriteInt16Mono(samples, 44100), "table");

    ASSERT_EQ(clip->SampleCount(), 7);
    EXPECT_EQ(clip->Frequency(), 44100);
    const float expected[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(clip->Samples()[i], expected[i], OneStep) << i;
}

}  // namespace
}  // namespace toytrain::content
