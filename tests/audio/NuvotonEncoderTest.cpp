/*
 * Encodes a synthetic take and checks the stream against two references, the codec's own decoder
 * and the native binding. ToneTake builds a sine and turns it into the byte form a recording has,
 * which is the encoder's input. A one-byte input then shows that an error from encoding is not
 * swallowed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "audio/AudioRecorder.h"
#include "audio/NativeBindingsNuvoton.h"
#include "audio/NuvotonEncoder.h"
#include "common/Errors.h"
#include "nuocodec/NuoCodec.h"

namespace toytrain::audio {
namespace {

common::Bytes ToneTake(int samples)
{
    std::vector<float> take(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) take[static_cast<std::size_t>(i)] = 0.5f * std::sin(i * 0.07f);
    return AudioRecorder::GetBytesFromRecordedData(take);
}

TEST(NuvotonEncoderTest, ATakeEncodesToAStreamWhoseHeaderCountsTheBytesAfterIt)
{
    const auto encoded = NuvotonEncoder().EncodeAudio(ToneTake(3 * AudioRecorder::FREQUENCY));

    ASSERT_GT(encoded.size(), 12u);
    // The length field is little-endian in bytes 4 to 7 and does not count the 12 header bytes.
    const std::uint32_t payload = encoded[4] | (encoded[5] << 8) | (encoded[6] << 16) | (encoded[7] << 24);
    EXPECT_EQ(payload, encoded.size() - 12);
    EXPECT_EQ(nuocodec::NuoCodec::Decode(encoded).size(), 3u * AudioRecorder::FREQUENCY);
}

TEST(NuvotonEncoderTest, TheEncoderReturnsWhatTheBindingReturns)
{
    const auto take = ToneTake(5000);
    EXPECT_EQ(NuvotonEncoder().EncodeAudio(take), NativeBindingsNuvoton::EncodeAudio(take));
}

TEST(NuvotonEncoderTest, ACodecFailureReachesTheCaller)
{
    EXPECT_THROW(NuvotonEncoder().EncodeAudio(common::Bytes{0x01}), common::ArgumentError);
}

}  // namespace
}  // namespace toytrain::audio
