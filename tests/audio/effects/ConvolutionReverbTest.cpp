/*
 * Checks the reverb's arithmetic in a chain: a plain formula in double precision confirms the
 * direct form, and the direct form then serves as the reference for the fast one. Noise supplies
 * repeatable signals and Clip wraps them as 12 kHz mono responses. The remaining tests cover which
 * responses are accepted and how the reverb gets its response from ReverbSettings in the loaded
 * scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/effects/ConvolutionReverb.h"
#include "audio/effects/ReverbSettings.h"
#include "common/Errors.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

namespace toytrain::effects {
namespace {

using Form = ConvolutionReverb::Form;

std::vector<float> Noise(std::size_t count, std::uint32_t seed, float amplitude, float decayPerSample = 0.0f)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned overflow wraps by definition, so a given seed yields the same sequence on every
        // platform.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are mapped to the range from -1 up to but not
        // including 1; 2^23, for example, gives 0.
        const float uniform = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        samples[i] = amplitude * uniform * std::exp(-decayPerSample * static_cast<float>(i));
    }
    return samples;
}

platform::AudioClipPtr Clip(std::vector<float> samples)
{
    return std::make_shared<platform::AudioClip>("Impulse", 12000, 1, std::move(samples));
}

/// The reverb as a formula on samples: 0.33 x sum of h4[i] x[s - 16i] + 0.67 x[s], in double.
std::vector<double> NaiveReverb(const std::vector<float>& x, const std::vector<float>& h)
{
    // Both lengths are rounded down to a multiple of 4, so a response of 802 samples counts as
    // 800.
    const std::size_t xs = x.size() / 4 * 4, hs = h.size() / 4 * 4;
    const std::size_t length = std::min<std::size_t>(xs + hs, 96000) / 4 * 4;
    std::vector<float> h4(hs / 4);
    // Each tap is the mean of four neighbouring response samples; 800 samples become 200 taps, the
    // last one 199 x 16 = 3184 samples back.
    for (std::size_t k = 0; k < h4.size(); ++k) h4[k] = (h[4 * k] + h[4 * k + 1] + h[4 * k + 2] + h[4 * k + 3]) * 0.25f;
    // Reading zeros past the end of the input lets the reverb ring out after the take.
    const auto at = [&](std::size_t s) { return s < xs ? double(x[s]) : 0.0; };
    std::vector<double> y(length);
    for (std::size_t s = 0; s < length; ++s) {
        double wet = 0;
        // The test 16 * i <= s also keeps the unsigned s - 16 * i from wrapping below zero.
        for (std::size_t i = 0; i < h4.size() && 16 * i <= s; ++i) wet += double(h4[i]) * at(s - 16 * i);
        // The weights are computed in float and then widened, so they carry float rounding and not
        // that of a double 0.33.
        y[s] = double(0.33f) * wet + double(1.0f - 0.33f) * at(s);
    }
    return y;
}

TEST(ConvolutionReverbTest, TheOutputRunsForTheInputPlusTheResponseUpToEightSeconds)
{
    struct Case {
        std::size_t input, impulse, expected;
    };
    // Lengths round down to multiples of 4 before they are added: 20000 + 10000 = 30000, and 4 + 8
    // = 12 for 7 and 9. The sums 102000 and 120000 are capped at 96000, which is 8 seconds at
    // 12000 Hz. An empty input still gives the response's length.
    for (const auto& c : {Case{20000, 10002, 30000}, Case{90000, 12000, 96000}, Case{102000, 18000, 96000},
                          Case{7, 9, 12}, Case{0, 400, 400}}) {
        SCOPED_TRACE(c.input);
        ConvolutionReverb reverb(Clip(Noise(c.impulse, 1, 0.1f)), Form::Direct);
        EXPECT_EQ(reverb.Convolve(Noise(c.input, 2, 0.5f)).size(), c.expected);
    }
}

TEST(ConvolutionReverbTest, TheDirectFormTapsTheDecimatedResponseEvery16Samples)
{
    const auto x = Noise(3000, 3, 0.5f);
    // 802 is not a multiple of 4, so the rounding is exercised too.
    const auto h = Noise(802, 4, 0.2f, 0.002f);

    const auto direct = ConvolutionReverb(Clip(h), Form::Direct).Convolve(x);
    const auto naive = NaiveReverb(x, h);

    ASSERT_EQ(direct.size(), naive.size());
    for (std::size_t s = 0; s < direct.size(); ++s) ASSERT_NEAR(direct[s], naive[s], 1e-5) << s;
}

TEST(ConvolutionReverbTest, TheFastFormGivesTheDirectFormsOutputWithinAHundredThousandthOfItsPeakOnAnyThreadCount)
{
    struct Case {
        std::size_t input, impulse;
        int threads;
    };
    // Worst case, typical take, response longer than the take, tiny response, input past 8 s,
    // tiny take; thread counts that do and do not divide the work evenly.
    const Case cases[] = {{96000, 18000, 8}, {96000, 18000, 1}, {36000, 12000, 3}, {2000, 30000, 8},
                          {20000, 5, 8},     {100003, 2001, 5}, {17, 64, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input << " x " << c.impulse << " on " << c.threads);
        const auto x = Noise(c.input, 5, 0.7f);
        // The decay brings the response to e^-3, about 5 percent, after one second, so its tail is
        // quiet but still counts.
        const auto h = Clip(Noise(c.impulse, 6, 0.05f, 3.0f / 12000.0f));
        // The thread count is a static member shared by all reverbs, so it is set before either
        // form runs.
        ConvolutionReverb::NUMBER_OF_THREADS = c.threads;

        const auto direct = ConvolutionReverb(h, Form::Direct).Convolve(x);
        const auto fast = ConvolutionReverb(h, Form::Fast).Convolve(x);

        ASSERT_EQ(fast.size(), direct.size());
        double worst = 0, peak = 0;
        for (std::size_t s = 0; s < fast.size(); ++s) {
            worst = std::max(worst, double(std::fabs(fast[s] - direct[s])));
            peak = std::max(peak, double(std::fabs(direct[s])));
        }
        // Float transforms land near a millionth; one tap of the response's tail left out or
        // misplaced costs more than a ten-thousandth.
        EXPECT_LE(worst, 1e-5 * peak);
    }
    // The static count would otherwise carry over into later tests in the same process.
    ConvolutionReverb::NUMBER_OF_THREADS = 8;
}

TEST(ConvolutionReverbTest, AResponseThatIsNotMonoAt12kHzIsRefused)
{
    EXPECT_THROW(ConvolutionReverb(std::make_shared<platform::AudioClip>("Stereo", 12000, 2, std::vector<float>(8))),
                 common::ArgumentError);
    EXPECT_THROW(ConvolutionReverb(std::make_shared<platform::AudioClip>("Fast", 48000, 1, std::vector<float>(8))),
                 common::ArgumentError);
    // A null clip is refused with the same error type as a clip of the wrong format.
    EXPECT_THROW(ConvolutionReverb(platform::AudioClipPtr{}), common::ArgumentError);
}

TEST(ConvolutionReverbTest, WithoutReverbSettingsInTheScenesTheReverbCannotBeBuilt)
{
    engine::testing::Harness harness;
    try {
        ConvolutionReverb reverb;
        FAIL() << "built without settings";
    } catch (const common::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The reverb needs a ReverbSettings in the loaded scenes, but there is none.");
    }
}

TEST(ConvolutionReverbTest, TheShippedImpulseResponseIsLoadedFromTheAssets)
{
    engine::testing::Harness harness;
    // Without an argument the settings load their default asset; the checks below ask for mono at
    // 12000 Hz, which the reverb's constructor insists on.
    engine::SceneManager::RegisterScene("Station", [](engine::Scene& scene) { scene.Add<ReverbSettings>(); });
    engine::SceneManager::LoadScene("Station");
    harness.RunFrames(1);

    auto* settings = engine::SceneManager::FindObjectOfType<ReverbSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->ImpulseResponse(), nullptr);
    EXPECT_EQ(settings->ImpulseResponse()->Channels(), 1);
    EXPECT_EQ(settings->ImpulseResponse()->Frequency(), 12000);
    EXPECT_GT(settings->ImpulseResponse()->SampleCount(), 0);
    EXPECT_NO_THROW(ConvolutionReverb{});
}

TEST(ConvolutionReverbTest, AMissingImpulseResponseAssetIsLoggedAndTheReverbRefusesToStart)
{
    engine::testing::Harness harness;
    // The capture must be in place before the scene loads, since the error is logged while the
    // settings come up.
    common::LogCapture log;
    engine::SceneManager::RegisterScene("Station", [](engine::Scene& scene) {
        scene.Add<ReverbSettings>(std::string("Audio/no_such_response.wav"));
    });
    engine::SceneManager::LoadScene("Station");
    harness.RunFrames(1);

    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The reverb's impulse response Audio/no_such_response.wav is missing."));
    // The settings exist but hold no clip. That counts as an invalid state, unlike a null clip
    // passed in directly, which is an argument error.
    EXPECT_THROW(ConvolutionReverb{}, common::InvalidOperationError);
}

}  // namespace
}  // namespace toytrain::effects
