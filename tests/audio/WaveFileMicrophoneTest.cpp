#include "audio/WaveFileMicrophone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "audio/AudioRecorder.h"
#include "audio/effects/WaveFile.h"
#include "common/Errors.h"
#include "platform/Services.h"
#include "testing/Harness.h"

namespace toytrain::audio {
namespace {

using engine::testing::Harness;

std::string VoiceTake() { return Harness::SourceFolder() + "/tests/audio/fixtures/voice_take.wav"; }

class WaveFileMicrophoneTest : public ::testing::Test {
protected:
    /// A ramp of `count` samples at `rate`, written as a WAV file in the test's own folder.
    std::filesystem::path WriteRamp(int rate, int count)
    {
        std::vector<float> samples(static_cast<std::size_t>(count));
        // The value tells the position: sample i holds 0.5 x i / count, so a test can work out
        // which moment of the file it hears.
        for (int i = 0; i < count; ++i) samples[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / count;
        const auto content = effects::WaveFile::WriteFloatMono(samples, rate);
        const auto path = folder / "ramp.wav";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
        return path;
    }

    ~WaveFileMicrophoneTest() override { std::filesystem::remove_all(folder); }

    Harness harness;
    // The test's name in the path keeps tests from sharing a folder, and the destructor removes
    // the folder with all its files.
    std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("wave-file-microphone-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
        return path;
    }();
};

TEST_F(WaveFileMicrophoneTest, ARecorderHearsTheFileSampleForSampleAsTimePasses)
{
    auto microphone = WaveFileMicrophone::FromFile(VoiceTake());
    ASSERT_FLOAT_EQ(microphone->LengthSeconds(), 8.5f);
    platform::Services::SetMicrophone(microphone);
    AudioRecorder recorder;

    recorder.StartRecording();
    harness.RunFor(2.0);
    EXPECT_TRUE(AudioRecorder::IsRecording());
    recorder.StopRecording();

    const auto take = recorder.GetRecordedDataFromClip();
    // Two seconds at 12000 samples per second.
    ASSERT_EQ(take.size(), 24000u);
    std::ifstream file(VoiceTake(), std::ios::binary);
    const common::Bytes content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto original = effects::WaveFile::Read(content, "voice_take.wav")->Samples();
    // The take covers 2 of the file's 8.5 seconds, so just the opening of the original is
    // compared, and exactly, with no tolerance.
    EXPECT_TRUE(std::equal(take.begin(), take.end(), original.begin()));
    EXPECT_FALSE(AudioRecorder::IsRecording());
}

TEST_F(WaveFileMicrophoneTest, AFileAtAnotherRateIsResampledToTheCaptureRateAndFollowedBySilence)
{
    platform::Services::SetMicrophone(WaveFileMicrophone::FromFile(WriteRamp(48000, 48000)));
    AudioRecorder recorder;

    recorder.StartRecording();
    harness.RunFor(1.5);
    recorder.StopRecording();

    const auto take = recorder.GetRecordedDataFromClip();
    ASSERT_EQ(take.size(), 18000u);
    // Index 6000 is half a second in, which is sample 24000 of the 48000 Hz ramp: 0.5 x 24000 /
    // 48000 = 0.25.
    EXPECT_NEAR(take[6000], 0.25f, 0.002f);
    EXPECT_NEAR(take[9000], 0.375f, 0.002f);
    // The one-second file ends at index 12000; the next 100 samples are left unchecked, as the
    // resampled edge falls there.
    for (std::size_t i = 12100; i < take.size(); ++i) ASSERT_EQ(take[i], 0.0f) << i;
}

TEST_F(WaveFileMicrophoneTest, ANonLoopingCaptureStopsByItselfWhenItsBufferIsFullAndNoBufferIsKeptAfterTheEnd)
{
    auto microphone = std::make_shared<WaveFileMicrophone>(
        std::make_shared<platform::AudioClip>("tone", 12000, 1, std::vector<float>(12000, 0.25f)));
    // The buffer holds one second. The test keeps just a weak pointer, so the check after End
    // shows whether the microphone still owns it.
    std::weak_ptr<platform::AudioClip> buffer = microphone->Start(WaveFileMicrophone::DEVICE_NAME, false, 1, 12000);

    harness.RunFor(0.5);
    EXPECT_TRUE(microphone->IsRecording(WaveFileMicrophone::DEVICE_NAME));
    EXPECT_EQ(microphone->GetPosition(WaveFileMicrophone::DEVICE_NAME), 6000);
    // The total is now 1.1 seconds, past the end of the one-second buffer, so recording must have
    // stopped without a call to End.
    harness.RunFor(0.6);
    EXPECT_FALSE(microphone->IsRecording(WaveFileMicrophone::DEVICE_NAME));
    microphone->End(WaveFileMicrophone::DEVICE_NAME);

    EXPECT_TRUE(buffer.expired());
}

TEST_F(WaveFileMicrophoneTest, AFileThatIsMissingNotAWaveFileOrNotMonoIsRefusedWithItsReason)
{
    EXPECT_THROW(WaveFileMicrophone::FromFile(folder / "missing.wav"), common::ArgumentError);
    std::ofstream(folder / "text.wav") << "not a wave file";
    EXPECT_THROW(WaveFileMicrophone::FromFile(folder / "text.wav"), common::ArgumentError);
    try {
        WaveFileMicrophone(std::make_shared<platform::AudioClip>("stereo.wav", 12000, 2, std::vector<float>(4)));
        // Reached only if the constructor does not throw.
        FAIL() << "a stereo sound was taken";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "'stereo.wav' has 2 channels; the microphone plays mono sound only.");
    }
}

}  // namespace
}  // namespace toytrain::audio
