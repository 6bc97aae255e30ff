/*
 * Encodes synthetic voice signals and a recorded take, then checks the stream from three sides:
 * the decoded sound, the byte layout with its size limits, and the refusal of damaged input. A
 * stream is a 12-byte header, the payload and a closing 0xFF 0xFF. The damage tests encode one
 * valid stream, alter copies of it and expect a NuoFormatError; only the random test also accepts
 * a successful decode. The signal generator is deterministic, so failures can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/effects/WaveFile.h"
#include "common/Errors.h"
#include "nuocodec/NuoCodec.h"
#include "nuocodec/NuoFormatError.h"
#include "nuocodec/NuoHeader.h"
#include "testing/Harness.h"
#include "tests/nuocodec/SignalComparison.h"

namespace toytrain::nuocodec {
namespace {
using toytrain::nuocodec::testing::Correlation;

/// A vowel-like signal: a gliding fundamental with a few harmonics and a syllable envelope.
std::vector<std::int16_t> VoiceLike(int count)
{
    // Samples are spaced for 12000 per second, so a count of 12000 is one second. A count of zero
    // gives an empty vector.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = i / 12000.0;
        // The fundamental glides between 100 and 180 Hz. Adding up the phase step by step keeps
        // the wave continuous while its frequency changes.
        phase += 2 * M_PI * (140 + 40 * std::sin(2 * M_PI * 0.7 * t)) / 12000.0;
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
        // The harmonics add up to at most 0.87 and the envelope to at most 1, so the scaled peak
        // stays below 17400 and fits 16 bits.
        const double value = envelope * (0.5 * std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value * 20000);
    }
    return samples;
}

// Reads least significant byte first: 39 30 00 00 gives 0x3039, or 12345. The top byte is widened
// to unsigned before its shift, because a value of 0x80 or more would reach the sign bit of an
// int. The caller must make sure that four bytes are there.
std::uint32_t ReadUInt32(const common::Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t(bytes[at + 3]) << 24);
}

TEST(NuoCodecTest, DecodingGivesBackTheSamplesInTimeAndCloseToTheInput)
{
    const auto input = VoiceLike(3 * 12000);
    const auto decoded = NuoCodec::Decode(NuoCodec::EncodeSamples(input));

    // Speech coding at 7 kbit/s keeps the waveform only roughly; a frame out of place or a
    // missed pre-skip would drop the correlation far below this.
    ASSERT_EQ(decoded.size(), input.size());
    EXPECT_GT(Correlation(input, decoded), 0.7);
}

TEST(NuoCodecTest, TheHeaderCarriesTagRateLittleEndianPayloadLengthAndSampleCount)
{
    const auto stream = NuoCodec::EncodeSamples(VoiceLike(12345));

    EXPECT_EQ(stream[0], 0x4F);
    EXPECT_EQ(stream[1], 0x50);
    // 0xE0 0x2E is 0x2EE0 in little-endian order, the rate of 12000.
    EXPECT_EQ(stream[2], 0xE0);
    EXPECT_EQ(stream[3], 0x2E);
    // The payload length leaves out the 12 header bytes but includes the end mark.
    EXPECT_EQ(ReadUInt32(stream, 4), stream.size() - 12);
    EXPECT_EQ(ReadUInt32(stream, 8), 12345u);
}

TEST(NuoCodecTest, EightAndAHalfSecondsOfVoiceTakeAboutSevenKilobitsPerSecond)
{
    // 102000 samples at 12000 per second last 8.5 seconds. The limits below therefore allow
    // roughly 5844 to 7968 bytes, header included.
    const auto stream = NuoCodec::EncodeSamples(VoiceLike(102000));
    const double kilobitsPerSecond = stream.size() * 8.0 / 8.5 / 1000.0;

    EXPECT_GT(kilobitsPerSecond, 5.5);
    EXPECT_LT(kilobitsPerSecond, 7.5);
}

TEST(NuoCodecTest, TheLongestVoiceTakeUploadsWithinSixteenSecondsAt60FramesPerSecond)
{
    std::ifstream file(engine::testing::Harness::SourceFolder() + "/tests/audio/fixtures/voice_take.wav",
                       std::ios::binary);
    const common::Bytes wave{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto clip = effects::WaveFile::Read(wave, "voice_take.wav");
    std::vector<std::int16_t> take;
    for (float s : clip->Samples()) take.push_back(static_cast<std::int16_t>(s * 32767.0f));
    // Pins the recording at 8.5 seconds; a shorter fixture would make the upload limit easier to
    // meet.
    ASSERT_EQ(take.size(), 102000u);

    const auto stream = NuoCodec::EncodeSamples(take);

    // The upload pauses 0.03 s, two frames at 60 fps, after every 16-byte data packet but the
    // last, then waits 0.5 s for the confirmation.
    const double dataPackets = std::ceil(static_cast<double>(stream.size()) / 16.0);
    // Sixteen seconds less the final half second leave 465 pauses of 1/30 s, so at most 466
    // packets or 7456 bytes. This is tighter than the bit rate test.
    EXPECT_LE((dataPackets - 1) * 2.0 / 60.0 + 0.5, 16.0) << stream.size() << " bytes";
}

TEST(NuoCodecTest, EveryStreamEndsInTheUploadEndMarkAndIsNeverOneByteOverASixteenByteBoundary)
{
    // Steps of 37 from zero give 65 lengths, among them the empty signal, so the stream ends at
    // varying places within a packet.
    for (int count = 0; count < 2400; count += 37) {
        const auto stream = NuoCodec::EncodeSamples(VoiceLike(count));
        SCOPED_TRACE(count);
        // With a remainder of one, the last 16-byte packet would hold only the second 0xFF and the
        // end mark would be split.
        EXPECT_NE(stream.size() % 16, 1u);
        EXPECT_EQ(stream[stream.size() - 1], 0xFF);
        EXPECT_EQ(stream[stream.size() - 2], 0xFF);
        EXPECT_EQ(NuoCodec::Decode(stream).size(), static_cast<std::size_t>(count));
    }
}

TEST(NuoCodecTest, PcmBytesAreReadAsLittleEndianSigned16BitSamples)
{
    const auto samples = VoiceLike(2000);
    common::Bytes bytes;
    for (auto s : samples) {
        // Low byte first: a sample of -2 becomes 0xFE, 0xFF.
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }

    EXPECT_EQ(NuoCodec::Encode(bytes), NuoCodec::EncodeSamples(samples));
}

TEST(NuoCodecTest, EncodingAnOddNumberOfBytesIsRefused)
{
    const common::Bytes odd{0x01, 0x02, 0x03};
    EXPECT_THROW(NuoCodec::Encode(odd), common::ArgumentError);
}

TEST(NuoCodecTest, EveryTruncationOfAStreamIsRefusedWithAFormatError)
{
    const auto stream = NuoCodec::EncodeSamples(VoiceLike(1200));
    // Stops one short of the full size, since the complete stream is valid. The cuts fall in the
    // header, in the packets and inside the end mark.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(NuoCodec::Decode(std::span(stream.data(), length)), NuoFormatError);
    }
}

TEST(NuoCodecTest, InconsistentStreamsAreRefusedWithATextNamingTheFault)
{
    const auto valid = NuoCodec::EncodeSamples(VoiceLike(1200));
    // One kind of damage: an edit made in place on a copy of the valid stream, and a fragment that
    // the error text must contain.
    struct Case {
        std::string name;
        std::function<void(common::Bytes&)> damage;
        std::string expectedText;
    };
    // Each edit aims at one check, so header fields that an earlier check would reject are kept
    // consistent. Multi-byte fields are little-endian: 0x80 0xBB is 48000, and adding 2 to byte 9
    // announces 512 more samples.
    const std::vector<Case> cases{
        {"vendor format tag", [](common::Bytes& s) { s[0] = 0x40; s[1] = 0x00; }, "format tag 0x0040"},
        {"other sample rate", [](common::Bytes& s) { s[2] = 0x80; s[3] = 0xBB; }, "sample rate 48000"},
        {"payload length off by one", [](common::Bytes& s) { s[4] += 1; }, "payload bytes"},
        {"forged huge sample count", [](common::Bytes& s) { s[11] = 0x7F; }, "more than its"},
        {"more samples than packets", [](common::Bytes& s) { s[9] += 2; }, "does not fit"},
        {"packets announced past the end",
         [](common::Bytes& s) {
             // Cuts off the end mark, together with a zero byte in front of it if there is one.
             // The payload length is then rewritten to match the shorter stream, and 256 more
             // samples are announced, so the packets run out before the samples do.
             s.resize(s.size() - (s[s.size() - 3] == 0x00 ? 3 : 2));
             s[4] = static_cast<std::uint8_t>((s.size() - 12) & 0xFF);
             s[5] = static_cast<std::uint8_t>((s.size() - 12) >> 8);
             s[9] += 1;
         },
         "ends after"},
        {"packet length zero", [](common::Bytes& s) { s[14] = 0; }, "has length 0"},
        {"extra byte before the end mark",
         [](common::Bytes& s) {
             // The payload length grows by the same two bytes, so the length still agrees and the
             // misplaced end is what gets noticed.
             s.insert(s.end() - 2, 0x00);
             s.insert(s.end() - 2, 0x00);
             s[4] += 2;
         },
         "end mark"},
        {"end mark overwritten", [](common::Bytes& s) { s.back() = 0x00; }, "end mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = valid;
        c.damage(stream);
        try {
            NuoCodec::Decode(stream);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "decoded a damaged stream";
        } catch (const NuoFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expectedText), std::string::npos) << error.what();
        }
    }
}

TEST(NuoCodecTest, RandomlyFlippedBytesNeverCrashTheDecoder)
{
    const auto valid = NuoCodec::EncodeSamples(VoiceLike(2400));
    std::uint32_t state = 12345;
    for (int round = 0; round < 2000; ++round) {
        auto stream = valid;
        for (int flips = 0; flips < 3; ++flips) {
            // A fixed seed and wrapping unsigned arithmetic repeat the same damage in each run.
            state = state * 1664525u + 1013904223u;
            stream[state % stream.size()] ^= static_cast<std::uint8_t>(state >> 24);
        }
        try {
            const auto decoded = NuoCodec::Decode(stream);
            // The expected count comes from the damaged header, not the valid one, because the
            // flips may have changed it. A format error is an equally good outcome.
            EXPECT_EQ(decoded.size(), NuoHeader::Read(stream).sampleCount);
        } catch (const NuoFormatError&) {
        }
    }
}

}  // namespace
}  // namespace toytrain::nuocodec
