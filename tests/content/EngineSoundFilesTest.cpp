#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audio/effects/WaveFile.h"
#include "common/Errors.h"
#include "testing/Harness.h"
#include "tools/content/EngineSoundFiles.h"
#include "tools/content/EngineSoundSynthesizer.h"

namespace toytrain::content {
namespace {

namespace fs = std::filesystem;
using sim::FactorySounds;

constexpr float OneStep = 1.0f / 32767.0f;

fs::path ShippedPath(const FactorySounds::Sound& sound)
{
    return fs::path(engine::testing::Harness::DefaultAssetFolder()) / EngineSoundFiles::AssetPath(sound);
}

common::Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

platform::AudioClipPtr ShippedClip(const FactorySounds::Sound& sound)
{
    return effects::WaveFile::Read(ReadFile(ShippedPath(sound)), std::string(sound.name));
}

float Peak(const float* begin, const float* end)
{
    // Works on a half-open range, so the same code measures a whole clip or just its first or last
    // few milliseconds.
    float peak = 0;
    for (const float* sample = begin; sample != end; ++sample) peak = std::max(peak, std::fabs(*sample));
    return peak;
}

TEST(EngineSoundFilesTest, TheShippedFolderHoldsOneStandInPerFactorySoundAndNothingElse)
{
    std::set<std::string> expected;
    for (const auto& sound : FactorySounds::All())
        expected.insert(EngineSoundFiles::AssetPath(sound).filename().string());
    std::set<std::string> shipped;
    const auto folder = fs::path(engine::testing::Harness::DefaultAssetFolder()) / EngineSoundFiles::FOLDER;
    for (const auto& entry : fs::directory_iterator(folder)) shipped.insert(entry.path().filename().string());
    EXPECT_EQ(shipped, expected);
}

TEST(EngineSoundFilesTest, EveryStandInIsMono16BitOfItsSoundsExactLengthLoudButNeverClipped)
{
    for (const auto& sound : FactorySounds::All()) {
        SCOPED_TRACE(std::string(sound.name));
        const auto content = ReadFile(ShippedPath(sound));
        // Keeps the index 34 below within the file even when it is empty or cut short.
        ASSERT_GE(content.size(), 44u);
        EXPECT_EQ(content[34], 16);  // bits per sample
        const auto shipped = ShippedClip(sound);

        EXPECT_EQ(shipped->Channels(), 1);
        EXPECT_EQ(shipped->Frequency(), EngineSoundSynthesizer::SampleRate);
        // The length is rounded to the nearest whole sample, which is why the check in seconds
        // below allows one sample period.
        EXPECT_EQ(shipped->SampleCount(),
                  static_cast<int>(std::lround(sound.seconds * EngineSoundSynthesizer::SampleRate)));
        EXPECT_NEAR(shipped->LengthSeconds(), sound.seconds, 1.0 / EngineSoundSynthesizer::SampleRate);
        const auto& samples = shipped->Samples();
        const float peak = Peak(samples.data(), samples.data() + samples.size());
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.7f);
    }
}

TEST(EngineSoundFilesTest, EveryStandInFadesInAndOutSoItNeverClicks)
{
    // Integer division gives whole samples; a rate of 44100, for example, would give 88.
    const int edge = EngineSoundSynthesizer::SampleRate / 500;  // 2 ms
    for (const auto& sound : FactorySounds::All()) {
        SCOPED_TRACE(std::string(sound.name));
        const auto samples = EngineSoundSynthesizer::StandIn(sound);
        // Ensures that the opening and closing windows fit into the clip without overlapping.
        ASSERT_GT(samples.size(), 2u * edge);
        const float* begin = samples.data();
        const float* end = begin + samples.size();
        const float peak = Peak(begin, end);

        // The very first and last samples must be exactly zero, with no tolerance.
        EXPECT_EQ(samples.front(), 0.0f);
        EXPECT_EQ(samples.back(), 0.0f);
        // The limit is relative to the clip's own peak, so quiet and loud sounds face the same
        // demand on their fades.
        EXPECT_LT(Peak(begin, begin + edge), 0.25f * peak);
        EXPECT_LT(Peak(end - edge, end), 0.25f * peak);
    }
}

TEST(EngineSoundFilesTest, TwoRunsMakeTheSameSamplesAndTheShippedFilesHoldThem)
{
    for (const auto& sound : FactorySounds::All()) {
        SCOPED_TRACE(std::string(sound.name));
        const auto first = EngineSoundSynthesizer::StandIn(sound);
        // Compares for exact equality, so any random element in the synthesis has to repeat
        // identically from run to run.
        EXPECT_EQ(EngineSoundSynthesizer::StandIn(sound), first);

        const auto shipped = ShippedClip(sound);
        // The loop below reads both sides by the same index and needs equal lengths.
        ASSERT_EQ(shipped->SampleCount(), static_cast<int>(first.size()));
        float largest = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
            largest = std::max(largest, std::fabs(first[i] - shipped->Samples()[i]));
        // Storing a sample as 16 bits moves it by up to half a step when rounded, so exact
        // equality cannot be expected here; 1.5 steps leaves room for that and for float error.
        EXPECT_LE(largest, 1.5f * OneStep);
    }
}

/// How strongly the samples hold a frequency: the magnitude of their Fourier sum there.
double StrengthAt(const std::vector<float>& samples, double frequency)
{
    // Sums against both cosine and sine, so the result does not depend on the phase at which the
    // tone starts.
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double angle = 2 * M_PI * frequency * static_cast<double>(i) / EngineSoundSynthesizer::SampleRate;
        re += samples[i] * std::cos(angle);
        im += samples[i] * std::sin(angle);
    }
    // The sum is not divided by the sample count and grows with the clip's length, so only
    // strengths from the same samples can be compared.
    return std::hypot(re, im);
}

TEST(EngineSoundFilesTest, EveryToneSoundsAtItsOwnPitchRatherThanASemitoneAway)
{
    using Voice = FactorySounds::Voice;
    // One semitone is a factor of about 1.0595: for 440 Hz the neighbours are about 466.2 Hz above
    // and 415.3 Hz below.
    const double semitone = std::pow(2.0, 1.0 / 12);
    for (const auto& sound : FactorySounds::All()) {
        // Water has no pitch; the workshop's strikes and the steam's puffs are short and
        // repeated, so their Fourier sum at one frequency is set by their spacing.
        if (sound.voice == Voice::Splash || sound.voice == Voice::Steam || sound.voice == Voice::Clank) continue;
        SCOPED_TRACE(std::string(sound.name));
        const auto samples = EngineSoundSynthesizer::StandIn(sound);
        // The tone must be three times as strong at its own pitch as at either neighbour, which a
        // clip tuned a semitone off would fail.
        EXPECT_GT(StrengthAt(samples, sound.pitchHz), 3 * StrengthAt(samples, sound.pitchHz * semitone));
        EXPECT_GT(StrengthAt(samples, sound.pitchHz), 3 * StrengthAt(samples, sound.pitchHz / semitone));
    }
}

TEST(EngineSoundFilesTest, AVoiceNoSynthesiserMakesIsRefusedWithItsName)
{
    // The cast makes a voice outside the known ones. The error has to carry both the sound's name
    // and the raw number 99.
    const FactorySounds::Sound odd{15, "Odd", 1.0, static_cast<FactorySounds::Voice>(99), 440.0};
    try {
        EngineSoundSynthesizer::StandIn(odd);
        FAIL() << "no error";
    } catch (const common::ArgumentOutOfRangeError& error) {
        EXPECT_STREQ(error.what(), "Factory sound Odd has voice 99, which no synthesiser makes.");
    }
}

}  // namespace
}  // namespace toytrain::content
