/*
 * Sends encoded sound through a simulated radio into a simulated engine, then reads the chosen
 * slot back through SlotPlayback. The fixture supplies connected objects and each test adds its
 * own upload, so a failure can come from the transfer as well as from decoding. DecodeSlot reports
 * trouble by throwing, while TryGetSlotClip returns an empty optional.
 */
#include "sim/SlotPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "nuocodec/NuoCodec.h"
#include "tests/nuocodec/SignalComparison.h"
#include "nuocodec/NuoFormatError.h"
#include "sim/SimulatedTrainEngine.h"
#include "TestCentral.h"
#include "UploadSender.h"

using namespace toytrain;
using namespace toytrain::sim;
using namespace toytrain::sim::testing;
using common::Bytes;
using engine::testing::Harness;

namespace {
using toytrain::nuocodec::testing::Correlation;

std::vector<std::int16_t> Tone(int count)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The phase advances 220/12000 of a cycle per sample, so one period spans about 54.5
        // samples. The peak of 12000 fits the 16-bit limit of 32767.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(12000 * std::sin(i * 2 * M_PI * 220 / 12000.0));
    }
    return samples;
}

class SlotPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine has to exist first because ConnectTo reads its address.
        engine = radio.AddEngine();
        central.ConnectTo(harness, *engine);
    }

    Harness harness;
    VirtualRadio radio;
    std::shared_ptr<SimulatedTrainEngine> engine;
    // Holds a reference to radio, so it must stay declared after it.
    TestCentral central{radio};
};

TEST_F(SlotPlaybackTest, AnUploadedRecordingPlaysBackAsTheSoundThatWasEncoded)
{
    const auto take = Tone(2 * 12000);
    SendUpload(harness, central, UploadPackets(nuocodec::NuoCodec::EncodeSamples(take), 144));

    const auto played = SlotPlayback::DecodeSlot(*engine, 144);

    ASSERT_EQ(played.size(), take.size());
    EXPECT_GT(Correlation(take, played), 0.7);
}

TEST_F(SlotPlaybackTest, AShippedContentFileStoredByAnUploadCanBePlayedAsAClip)
{
    std::ifstream file(Harness::DefaultAssetFolder() + "/EngineUpdates/Spring2021/nuo/WASH-01_03.nuo", std::ios::binary);
    // The stream buffer iterators keep whitespace bytes. A file that cannot be opened gives an
    // empty buffer, which the next check catches before the upload.
    const Bytes content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(content.empty());
    SendUpload(harness, central, UploadPackets(content, 141));

    const auto clip = SlotPlayback::TryGetSlotClip(*engine, 141);

    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ((*clip)->Frequency(), 12000);
    EXPECT_EQ((*clip)->SampleCount(), static_cast<int>(nuocodec::NuoCodec::Decode(content).size()));
}

TEST_F(SlotPlaybackTest, AnEmptySlotOrAStreamInAnotherFormatIsReportedAndNotPlayed)
{
    common::LogCapture log;
    SendUpload(harness, central, UploadPackets(Silence(), 215));

    // Nothing was uploaded to slot 144, while 215 holds a stream the decoder rejects, hence the
    // two exception types.
    EXPECT_THROW(SlotPlayback::DecodeSlot(*engine, 144), common::ArgumentError);
    EXPECT_THROW(SlotPlayback::DecodeSlot(*engine, 215), nuocodec::NuoFormatError);
    EXPECT_FALSE(SlotPlayback::TryGetSlotClip(*engine, 144).has_value());
    EXPECT_FALSE(SlotPlayback::TryGetSlotClip(*engine, 215).has_value());
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Sound slot 144 cannot be played: Sound slot 144 holds no uploaded stream."));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Sound slot 215 cannot be played: Unknown .nuo format tag 0x0040"));
}

}  // namespace
