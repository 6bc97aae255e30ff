#include "app/panel/EngineSoundOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Log.h"
#include "nuocodec/NuoCodec.h"
#include "platform/HeadlessAudioChannel.h"
#include "platform/Services.h"
#include "sim/EngineCodec.h"
#include "sim/SlotPlayback.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "tests/sim/TestCentral.h"
#include "tests/sim/UploadSender.h"

namespace toytrain::app {
namespace {

using common::Bytes;
using sim::EngineCodec;

// Sent in place of a slot number, this value makes the engine stop its sound.
constexpr std::uint8_t StopPlaying = 239;

class EngineSoundOutputTest : public ::testing::Test {
protected:
    // Every request is written over this link, so it must stand before a test body begins.
    void SetUp() override { central.ConnectTo(harness, *engine); }

    /// The app asks the engine to play a slot, and the engine has taken the request.
    void Play(std::uint8_t slot, EngineCodec::Identifier identifier = EngineCodec::Identifier::PlaySoundByID)
    {
        // Counted before the write, so that the wait below ends on this request and not on an
        // earlier one.
        const auto requests = engine->ReceivedWrites().size();
        central.Write(EngineCodec::Encode(identifier, Bytes{slot}), false);
        ASSERT_TRUE(harness.RunUntil([&] { return engine->ReceivedWrites().size() > requests; }, 1));
    }

    // Encodes the samples, sends them as upload packets and checks that the slot is filled. A
    // failed assertion here ends only this helper, not the test that called it.
    void Upload(const std::vector<std::int16_t>& samples, std::uint8_t slot)
    {
        const auto stream = nuocodec::NuoCodec::EncodeSamples(samples);
        sim::testing::SendUpload(harness, central, sim::testing::UploadPackets(stream, slot));
        ASSERT_NE(engine->SlotContent(slot), nullptr);
    }

    // The cast relies on the audio output in Services creating headless channels, which record
    // what they play.
    const platform::HeadlessAudioChannel& Channel() const
    {
        return static_cast<const platform::HeadlessAudioChannel&>(output.Channel());
    }

    std::vector<std::string> Heard() const { return Channel().PlayedClips(); }

    // The order of these members matters: the engine comes from the radio, and the output takes
    // the engine and the Services, so harness has to come first and output last.
    engine::testing::Harness harness;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    sim::testing::TestCentral central{*radio};
    EngineSoundOutput output{engine, platform::Services::AudioOutput(), platform::Services::Assets()};
};

// A sawtooth that climbs from -12000 to 11800 in steps of 200 and starts again every 120 samples,
// so neighbouring samples differ and a shifted or scaled result shows up.
std::vector<std::int16_t> Ramp(int count)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 120) * 200 - 12000);
    return samples;
}

TEST_F(EngineSoundOutputTest, AFactorySoundPlaysItsStandInOnceAtItsLength)
{
    struct Case {
        std::uint8_t slot;
        const char* standIn;
        double seconds;
    };
    // The engine's own sounds, and those of the accessory bundles it came with (1 and 2).
    const Case cases[] = {
        {15, "PowerOn", 1.2}, {141, "WashingStationForwardEmbedded1", 2.0}, {165, "BlazeActionEmbedded1", 1.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standIn);
        Play(c.slot);

        EXPECT_EQ(Heard().back(), c.standIn);
        EXPECT_TRUE(Channel().IsPlaying());
        EXPECT_FALSE(Channel().Loop());
        ASSERT_NE(Channel().Clip(), nullptr);
        EXPECT_NEAR(Channel().Clip()->LengthSeconds(), c.seconds, 1e-3);
    }
    // Three requests gave three clips, so no sound was started twice.
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(EngineSoundOutputTest, AnUploadedSlotPlaysItsStreamAsTheEngineDecodesItInsteadOfAnyFactorySound)
{
    // A recording played back, and a content update's sound over a factory one.
    for (std::uint8_t slot : {144, 141}) {
        SCOPED_TRACE(static_cast<int>(slot));
        Upload(Ramp(12000), slot);
        Play(slot);

        ASSERT_NE(Channel().Clip(), nullptr);
        EXPECT_EQ(Heard().back(), "Slot " + std::to_string(slot));
        EXPECT_TRUE(Channel().IsPlaying());
        // The expected samples come from decoding the slot a second time, not from the ramp, since
        // the codec need not return its input exactly.
        const auto decoded = sim::SlotPlayback::DecodeSlot(*engine, slot);
        const auto& clip = *Channel().Clip();
        EXPECT_EQ(clip.Frequency(), sim::SlotPlayback::SampleRate);
        ASSERT_EQ(clip.SampleCount(), static_cast<int>(decoded.size()));
        // Comparing each 997th sample keeps the check short. Dividing by 32768 maps 16-bit values
        // to -1..1, so -16384 becomes -0.5.
        for (std::size_t i = 0; i < decoded.size(); i += 997)
            EXPECT_FLOAT_EQ(clip.Samples()[i], decoded[i] / 32768.0f) << i;
    }
}

TEST_F(EngineSoundOutputTest, TheLastRecordingPlaysWhenTheAppAsksForIt)
{
    Upload(Ramp(6000), 128);
    // The 1 in this request does not select slot 1: the clip heard is slot 128, which was uploaded
    // just before.
    Play(1, EngineCodec::Identifier::PlayRecordedSound);

    EXPECT_EQ(Heard(), std::vector<std::string>{"Slot 128"});
}

TEST_F(EngineSoundOutputTest, StoppingTheEnginesSoundStopsItOnTheDesk)
{
    Play(15);
    ASSERT_TRUE(Channel().IsPlaying());

    Play(StopPlaying);

    EXPECT_FALSE(Channel().IsPlaying());
}

TEST_F(EngineSoundOutputTest, ANewSoundCutsTheOneBeforeItOffOnTheOneChannel)
{
    Play(25);
    // Lets the first sound get under way, so that the second has something to cut off.
    harness.RunFor(0.3);
    Play(16);

    EXPECT_EQ(Heard(), (std::vector<std::string>{"BackingEmbedded1", "PowerOff"}));
    EXPECT_EQ(Channel().Clip()->Name(), "PowerOff");
    EXPECT_TRUE(Channel().IsPlaying());
    harness.RunFor(0.9);
    EXPECT_TRUE(Channel().IsPlaying());
    // Both sounds shared a single channel, which is why they cannot overlap.
    EXPECT_EQ(harness.AudioOutput().channels.size(), 1u);
}

TEST_F(EngineSoundOutputTest, ASlotTheEngineHoldsNoSoundForSilencesWhatPlayedAndIsNotHeard)
{
    common::LogCapture log;
    Play(15);
    ASSERT_TRUE(Channel().IsPlaying());
    // An empty recording slot, and a bundle's slot this engine did not come with.
    for (std::uint8_t slot : {128, 149}) {
        Play(slot);
        harness.RunFrames(1);
        EXPECT_FALSE(Channel().IsPlaying()) << static_cast<int>(slot);
        // Starts a sound again so that the next empty slot also has something to silence. With the
        // first Play this makes the three PowerOn entries expected below.
        Play(15);
    }

    EXPECT_EQ(Heard(), (std::vector<std::string>{"PowerOn", "PowerOn", "PowerOn"}));
    EXPECT_EQ(log.Lines(common::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(EngineSoundOutputTest, ASoundAProgramKeepsLoopingLoopsUntilTheEngineStopsIt)
{
    // One step: PowerOn, kept looping, on to the next step when a pass ends (there is none).
    const Bytes program = {85, 0, 1, 15, 0x21, 0x00, 0x00, 0x00, 0x01};
    central.Write(EngineCodec::Encode(EngineCodec::Identifier::StorePortalActionRequest, program), false);
    // The program has to be stored under 85 and 0 before the engine passes accessory 85, or there
    // would be nothing to run.
    ASSERT_TRUE(harness.RunUntil([&] { return engine->StoredProgram(85, 0) != nullptr; }, 1));

    engine->PassAccessory(85);
    harness.RunFrames(1);
    EXPECT_TRUE(Channel().IsPlaying());
    EXPECT_TRUE(Channel().Loop());

    Play(StopPlaying);
    EXPECT_FALSE(Channel().IsPlaying());
    // The loop flag belongs to the program's sound and must not stay on the channel for the next
    // one.
    Play(16);
    EXPECT_FALSE(Channel().Loop()) << "the next sound plays once";
}

TEST_F(EngineSoundOutputTest, SoundsTheEngineStartedBeforeTheDeskListenedAreNotHeard)
{
    Play(15);
    // Created after slot 15 began. The mode change that follows alters the engine's state, and
    // this must not make the newcomer pick up the older sound.
    const EngineSoundOutput later{engine, platform::Services::AudioOutput(), platform::Services::Assets()};
    engine->SetMode(sim::SimulatedTrainEngine::MotorMode::Slow);

    EXPECT_FALSE(later.Channel().IsPlaying());
}

}  // namespace
}  // namespace toytrain::app
