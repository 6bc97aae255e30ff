/*
 * Checks the resampler by arithmetic rather than stored audio: generated sine tones go in, and
 * what comes out is compared with the same tone generated at the new rate, with a slow direct
 * evaluation of the filter formula, or with a second pass through the other interface. The
 * one-shot `Resample` is tested first. The streaming tests then feed a `Resampler` object block by
 * block, and it keeps state between blocks, so `Finish` has to be called to get the last samples.
 * The final test ties the two together by demanding equal samples from both.
 */
#include "audio/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/Errors.h"

namespace toytrain::audio {
namespace {

std::vector<float> Tone(double frequency, int rate, int count, double amplitude = 0.5)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    }
    return samples;
}

/// The largest difference between two signals away from their first and last `margin` samples,
/// where the filter runs out of input.
double InnerError(const std::vector<float>& a, const std::vector<float>& b, std::size_t margin)
{
    // Writing the bound as `i + margin < size` instead of `size - margin` keeps the unsigned
    // arithmetic from wrapping when the signal is shorter than the margin; the loop then does not
    // run and the result is 0. `b` is indexed by `a`'s length, so callers assert equal sizes
    // first.
    double worst = 0;
    for (std::size_t i = margin; i + margin < a.size(); ++i) worst = std::max(worst, std::fabs(double(a[i]) - b[i]));
    return worst;
}

double InnerPeak(const std::vector<float>& a, std::size_t margin)
{
    double peak = 0;
    for (std::size_t i = margin; i + margin < a.size(); ++i) peak = std::max(peak, std::fabs(double(a[i])));
    return peak;
}

struct RateCase {
    int fromRate;
    double toneHz;
};

class ResamplerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(ResamplerRates, AToneInThePassBandComesOutAtTwelveKilohertzAsTheSameTone)
{
    const auto [fromRate, toneHz] = GetParam();
    // Two whole seconds make the expected length exact at each rate: 88200 samples at 44100 Hz
    // become 88200 * 12000 / 44100 = 24000.
    const int seconds = 2;
    const auto resampled = Resampler::Resample(Tone(toneHz, fromRate, seconds * fromRate), fromRate, 12000);

    ASSERT_EQ(resampled.size(), static_cast<std::size_t>(seconds * 12000));
    // The expected tone starts at phase zero like the input, so a delay added by the filter would
    // show up as an error. The margin of 200 samples is 1/60 s at 12 kHz.
    EXPECT_LT(InnerError(resampled, Tone(toneHz, 12000, seconds * 12000), 200), 0.005);
}

// The tones all lie below 6000 Hz, half the output rate, and below half their own input rate. The
// 8000 Hz case is the one that raises the rate.
INSTANTIATE_TEST_SUITE_P(Rates, ResamplerRates,
                         ::testing::Values(RateCase{48000, 1000.0}, RateCase{44100, 440.0}, RateCase{16000, 2500.0},
                                           RateCase{8000, 300.0}, RateCase{22050, 4000.0}));

TEST(Resampler, ToneAboveTheNewNyquistFrequencyIsFilteredOutInsteadOfFoldingBack)
{
    // Sampled at 12 kHz, 9 kHz cannot be told from 12 - 9 = 3 kHz, so without filtering a
    // full-strength tone would remain and the peak would be near 0.5.
    const auto resampled = Resampler::Resample(Tone(9000.0, 48000, 96000), 48000, 12000);

    EXPECT_LT(InnerPeak(resampled, 200), 0.005);
}

TEST(Resampler, EqualRatesGiveACopyAndEveryLengthRoundsDown)
{
    const std::vector<float> samples = {0.1f, -0.2f, 0.3f, 0.4f, 0.5f};
    // Exact equality: at equal rates the samples must not pass through the filter, which would
    // alter them slightly.
    EXPECT_EQ(Resampler::Resample(samples, 12000, 12000), samples);
    // 5 * 12000 / 48000 = 1.25 and, on the next line, 5 * 12000 / 44100 = 1.36; both round down to
    // one sample.
    EXPECT_EQ(Resampler::Resample(samples, 48000, 12000).size(), 1u);
    EXPECT_EQ(Resampler::Resample(samples, 44100, 12000).size(), 1u);
    EXPECT_TRUE(Resampler::Resample({}, 44100, 12000).empty());
}

TEST(Resampler, ARateThatIsNotPositiveIsRefused)
{
    const std::vector<float> samples = {0.1f};
    EXPECT_THROW(Resampler::Resample(samples, 0, 12000), common::ArgumentError);
    EXPECT_THROW(Resampler::Resample(samples, 12000, -1), common::ArgumentError);
}

}  // namespace
}  // namespace toytrain::audio

namespace toytrain::audio {
namespace {

/// The windowed sinc evaluated afresh at every output instant, edges and all.
std::vector<float> Direct(const std::vector<float>& input, int fromRate, int toRate)
{
    // The cutoff is in cycles per input sample. The `min` ties it to the lower of the two rates:
    // from 48000 to 12000 it is 0.125 times the pass band fraction, while raising the rate leaves
    // it at 0.5 times that fraction.
    const double cutoff = 0.5 * Resampler::PASS_BAND_FRACTION * std::min(1.0, double(toRate) / fromRate);
    // The sinc crosses zero every 1 / (2 * cutoff) input samples, so a lower cutoff makes the
    // kernel wider and more input is summed per output sample.
    const double halfWidth = Resampler::ZERO_CROSSINGS / (2.0 * cutoff);
    const auto count = static_cast<std::size_t>(static_cast<long double>(input.size()) * toRate / fromRate);
    std::vector<float> output(count);
    for (std::size_t j = 0; j < count; ++j) {
        // Position of output sample j on the input's time axis; from 48000 to 12000, j = 3 lies at
        // input sample 12.
        const double centre = double(j) * fromRate / toRate;
        double sum = 0;
        // The range is cut to the samples that exist, so input beyond either end counts as silence
        // and the weights are not rescaled there.
        for (long i = std::max(0L, long(std::ceil(centre - halfWidth)));
             i <= std::min(long(input.size()) - 1, long(std::floor(centre + halfWidth))); ++i) {
            const double x = centre - double(i);
            // At x = 0 the quotient would be 0 / 0, so its limit 1 is used.
            const double sinc = x == 0 ? 1.0 : std::sin(std::numbers::pi * 2 * cutoff * x) / (std::numbers::pi * 2 * cutoff * x);
            // Maps x from -halfWidth..halfWidth to 0..2 pi for the Blackman window below, which is
            // 0.42 + 0.5 + 0.08 = 1 at the centre and 0.42 - 0.5 + 0.08 = 0 at both ends.
            const double phase = std::numbers::pi * (x / halfWidth + 1.0);
            sum += input[std::size_t(i)] * 2 * cutoff * sinc * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
        }
        output[j] = float(std::clamp(sum, -1.0, 1.0));
    }
    return output;
}

TEST(Resampler, KernelsWorkedOutOnceGiveWhatTheFormulaGivesAtEveryInstant)
{
    // Few fractions (one, three, forty, 160), and more than a table holds (a prime rate).
    for (const auto& [from, to] : {std::pair{48000, 12000}, std::pair{8000, 12000}, std::pair{44100, 12000},
                                   std::pair{11025, 12000}, std::pair{12000, 44100}, std::pair{191999, 12000}}) {
        const auto input = Tone(1000.0, from, from / 10, 0.9);
        const auto fast = Resampler::Resample(input, from, to);
        const auto direct = Direct(input, from, to);
        ASSERT_EQ(fast.size(), direct.size()) << from << " to " << to;
        // With a margin of 0 the edges are compared too, so both sides must treat missing input
        // alike.
        EXPECT_LT(InnerError(fast, direct, 0), 1e-6) << from << " to " << to;
    }
}

}  // namespace
}  // namespace toytrain::audio

namespace toytrain::audio {
namespace {

/// Resamples in blocks of the size a capture device hands out.
std::vector<float> InBlocks(Resampler& resampler, const std::vector<float>& input, std::size_t block)
{
    // `block` must not be 0, or `start` would never advance. The last block may be shorter: 44100
    // samples in blocks of 480 end with one of 420. `Finish` is left to the caller, so the output
    // can lack its tail.
    std::vector<float> output;
    for (std::size_t start = 0; start < input.size(); start += block) {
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
    // Each sum grows as half the amplitude times the sample count, hence the factor 2. Combining
    // sine and cosine makes the result independent of phase, so callers may cut samples off the
    // front.
    return 2 * std::hypot(sine, cosine) / static_cast<double>(samples.size());
}

TEST(ResamplerStream, CaptureRatesBecomeTwelveKilohertzKeepingToneAndLength)
{
    for (const int rate : {48000, 44100, 16000, 8000}) {
        Resampler resampler(rate, 12000);
        const auto output = InBlocks(resampler, Tone(1000, rate, rate), 480);
        // One second in should give about 12000 samples; the 1% tolerance leaves room for the tail
        // that is not fetched with `Finish` here.
        EXPECT_NEAR(static_cast<double>(output.size()), 12000, 120) << rate;
        // Skip the filter's start.
        const std::vector<float> settled(output.begin() + 200, output.end());
        EXPECT_NEAR(AmplitudeAt(settled, 1000, 12000), 0.5, 0.02) << rate;
    }
}

TEST(ResamplerStream, TonesAboveTheNewNyquistFrequencyAreFilteredOutNotFoldedBack)
{
    Resampler resampler(48000, 12000);
    // 9 kHz would fold back to 3 kHz without the low-pass.
    const auto output = InBlocks(resampler, Tone(9000, 48000, 48000), 512);
    const std::vector<float> settled(output.begin() + 200, output.end());
    EXPECT_LT(AmplitudeAt(settled, 3000, 12000), 0.01);
}

TEST(ResamplerStream, RatesThatCannotBeResampledAreRefused)
{
    EXPECT_THROW(Resampler(0, 12000), common::ArgumentError);
    EXPECT_THROW(Resampler(48000, -1), common::ArgumentError);
}

TEST(ResamplerStream, AStreamInBlocksOfAnySizeGivesTheWholeSoundsSamplesOnceFinished)
{
    for (const auto& [from, to] : {std::pair{48000, 12000}, std::pair{44100, 12000}, std::pair{8000, 12000},
                                   std::pair{191999, 12000}, std::pair{12000, 12000}}) {
        const auto input = Tone(700.0, from, from / 5, 0.8);
        const auto whole = Resampler::Resample(input, from, to);
        for (const std::size_t block : {std::size_t{1}, std::size_t{37}, std::size_t{480}, input.size()}) {
            // A fresh object per block size, because the state left by one stream would leak into
            // the next.
            Resampler resampler(from, to);
            auto streamed = InBlocks(resampler, input, block);
            const auto rest = resampler.Finish();
            streamed.insert(streamed.end(), rest.begin(), rest.end());
            // The floats must match exactly, so block boundaries may not influence the arithmetic.
            // At 191999 Hz the 38399 input samples give 2399.95, rounded down to 2399, so the end
            // of the stream must follow the same length rule as the whole sound.
            EXPECT_EQ(streamed, whole) << from << " to " << to << " in blocks of " << block;
        }
    }
}

}  // namespace
}  // namespace toytrain::audio
