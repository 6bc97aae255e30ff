/*
 * Sends generated tones through StreamResampler block by block and judges the output by its length
 * and by the strength of one frequency in it. Tone() makes the input, InBlocks() feeds it through
 * a single resampler, and AmplitudeAt() measures the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/qt/StreamResampler.h"
#include "common/Errors.h"

namespace toytrain::app {
namespace {

// A sine of amplitude 0.5. A count equal to the rate gives exactly one second.
std::vector<float> Tone(double hertz, int rate, int count)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    return samples;
}

/// Resamples in blocks of the size a capture device hands out.
std::vector<float> InBlocks(StreamResampler& resampler, const std::vector<float>& input, std::size_t block)
{
    std::vector<float> output;
    for (std::size_t start = 0; start < input.size(); start += block) {
        // The last block may be shorter: 44100 samples in blocks of 480 leave 420 for the end.
        const auto part = resampler.Process(std::span(input).subspan(start, std::min(block, input.size() - start)));
        output.insert(output.end(), part.begin(), part.end());
    }
    return output;
}

/// Amplitude of `hertz` in `samples`, by correlation with a sine and a cosine (the naive way).
double AmplitudeAt(const std::vector<float>& samples, double hertz, int rate)
{
    double sine = 0, cosine = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sine += samples[i] * std::sin(2 * std::numbers::pi * hertz * i / rate);
        cosine += samples[i] * std::cos(2 * std::numbers::pi * hertz * i / rate);
    }
    // A sine of amplitude A correlates to A * n / 2 over n samples, hence the factor 2 / n.
    // Joining both sums with hypot makes the phase irrelevant, so a delay in the filter does not
    // change the result.
    return 2 * std::hypot(sine, cosine) / static_cast<double>(samples.size());
}

TEST(StreamResampler, CaptureRatesBecomeTwelveKilohertzKeepingToneAndLength)
{
    for (const int rate : {48000, 44100, 16000, 8000}) {
        StreamResampler resampler(rate, 12000);
        // One second of input must give about 12000 samples, within 1 %. The 8000 Hz case goes up
        // in rate, the others down.
        const auto output = InBlocks(resampler, Tone(1000, rate, rate), 480);
        EXPECT_NEAR(static_cast<double>(output.size()), 12000, 120) << rate;
        // Skip the filter's start.
        const std::vector<float> settled(output.begin() + 200, output.end());
        EXPECT_NEAR(AmplitudeAt(settled, 1000, 12000), 0.5, 0.02) << rate;
    }
}

TEST(StreamResampler, TonesAboveTheNewNyquistFrequencyAreFilteredOutNotFoldedBack)
{
    StreamResampler resampler(48000, 12000);
    // 9 kHz would fold back to 3 kHz without the low-pass.
    const auto output = InBlocks(resampler, Tone(9000, 48000, 48000), 512);
    // Without the first 200 samples, about 17 ms at 12 kHz. What is left at 3 kHz must stay below
    // 2 % of the input's 0.5.
    const std::vector<float> settled(output.begin() + 200, output.end());
    EXPECT_LT(AmplitudeAt(settled, 3000, 12000), 0.01);
}

TEST(StreamResampler, RatesThatCannotBeResampledAreRefused)
{
    EXPECT_THROW(StreamResampler(0, 12000), common::ArgumentError);
    EXPECT_THROW(StreamResampler(48000, -1), common::ArgumentError);
}

}  // namespace
}  // namespace toytrain::app
