/*
 * Checks the WAV reader against files written by WriteFloatMono and against a small PCM file built
 * by hand. The hand-built bytes carry an extra chunk and two channels, which the float writer does
 * not produce, and serve as the base for the truncated and unsupported variants.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/effects/WaveFile.h"
#include "common/Errors.h"

namespace toytrain::effects {
namespace {

common::Bytes Pcm16Stereo()
{
    // RIFF header, a LIST chunk of odd length (padded), fmt: PCM 2 channels 8000 Hz 16 bits, data.
    return {'R', 'I', 'F', 'F', 46, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 1, 0, 0, 0, 'x', 0,
            'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x40, 0x1F, 0, 0, 0, 0x7D, 0, 0, 4, 0, 16, 0,
            'd', 'a', 't', 'a', 8, 0, 0, 0, 0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x00};
}

TEST(WaveFileTest, AFloatFileReadsBackExactly)
{
    // The comparison is exact, so the samples must be stored as floats; 1e-7 would become 0 in 16
    // bits.
    const std::vector<float> samples{0.0f, 0.5f, -1.0f, 1e-7f, 0.123456789f};

    const auto clip = WaveFile::Read(WaveFile::WriteFloatMono(samples, 12000), "response");

    EXPECT_EQ(clip->Samples(), samples);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 12000);
    EXPECT_EQ(clip->Name(), "response");
}

TEST(WaveFileTest, SixteenBitFilesAreReadAsFractionsOf32768SkippingOtherChunks)
{
    const auto clip = WaveFile::Read(Pcm16Stereo(), "stereo");

    // Samples are signed and little-endian: 00 40 is 16384, giving 0.5, and 00 C0 is -16384,
    // giving -0.5. The channels stay interleaved.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.5f, -0.5f, 32767.0f / 32768.0f, 0.0f}));
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 8000);
}

TEST(WaveFileTest, EveryTruncatedFileIsRefused)
{
    const auto file = Pcm16Stereo();
    for (std::size_t length = 0; length < file.size(); ++length) {
        // The span exposes just the first bytes, from none up to all but the last.
        EXPECT_THROW(WaveFile::Read(std::span(file.data(), length), "cut"), common::ArgumentError) << length;
    }
}

TEST(WaveFileTest, UnsupportedEncodingsAreRefusedByName)
{
    auto file = Pcm16Stereo();
    // Byte 44 is the low byte of the bits-per-sample field.
    file[44] = 8;
    try {
        WaveFile::Read(file, "eight-bit");
        FAIL() << "read an 8-bit file";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "WAV encoding 1 with 8 bits per sample is not supported.");
    }
}

}  // namespace
}  // namespace toytrain::effects
