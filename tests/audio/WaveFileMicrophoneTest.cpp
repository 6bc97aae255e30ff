/*
 * Exercises a microphone that plays a WAV file instead of listening to a device. Some tests
 * install it in the platform services or start it directly, let the harness advance time and look
 * at the captured samples; the others hand it files or clips it must refuse and compare the error
 * text. The fixture builds these files in a folder of its own, including ones whose headers claim
 * far more data than was written, and removes the folder afterwards.
 */
#include "audio/WaveFileMicrophone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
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
        // Sample i is 0.5 * i / count, so the value tells the time: halfway through the file it is
        // 0.25, whatever the rate.
        for (int i = 0; i < count; ++i) samples[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / count;
        const auto content = effects::WaveFile::WriteFloatMono(samples, rate);
        const auto path = folder / "ramp.wav";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
        return path;
    }

    /// A mono 16-bit WAV file whose header claims `rate`, with `dataBytes` of samples, then
    /// `padding` more bytes the file holds without writing them.
    std::filesystem::path WriteClaiming(const std::string& name, std::uint32_t rate, std::uint32_t dataBytes,
                                        std::uintmax_t padding = 0)
    {
        std::string bytes = "RIFF";
        // Appends the lowest `size` bytes of the value, least significant first, as RIFF requires
        // whatever the byte order of the machine.
        const auto append = [&bytes](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        // The RIFF size leaves out its own eight bytes: the whole header is 44 bytes long, so 36
        // of them count, plus the data.
        append(36 + dataBytes, 4);
        bytes += "WAVEfmt ";
        append(16, 4);
        append(1, 2);
        append(1, 2);
        append(rate, 4);
        // Bytes per second for 16-bit mono. For a rate of 0xFFFFFFFF the unsigned product wraps,
        // which is well defined.
        append(rate * 2, 4);
        append(2, 2);
        append(16, 2);
        bytes += "data";
        append(dataBytes, 4);
        const auto path = folder / name;
        std::ofstream file(path, std::ios::binary);
        // At most 1 MiB of samples is really written; `resize_file` below extends the file to the
        // claimed size with zeros, which keeps a 2 GB file cheap to make.
        file << bytes << std::string(std::min<std::uint32_t>(dataBytes, 1u << 20), '\x10');
        // Flushes the buffered bytes before the size of the file is set.
        file.close();
        std::filesystem::resize_file(path, bytes.size() + dataBytes + padding);
        return path;
    }

    /// The text of the error `FromFile` refuses the file with.
    static std::string Refusal(const std::filesystem::path& path)
    {
        // Errors of other types are not caught and fail the test. A file that is accepted gives
        // "taken", which matches none of the expected messages.
        try {
            WaveFileMicrophone::FromFile(path);
        } catch (const common::ArgumentError& error) {
            return error.what();
        }
        return "taken";
    }

    ~WaveFileMicrophoneTest() override { std::filesystem::remove_all(folder); }

    Harness harness;
    // The initializer runs while the fixture is built for a test, so the current test's name is
    // available and keeps the folders of this fixture's tests apart.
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
    // 2 seconds at the capture rate of 12000 Hz.
    ASSERT_EQ(take.size(), 24000u);
    std::ifstream file(VoiceTake(), std::ios::binary);
    const common::Bytes content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto original = effects::WaveFile::Read(content, "voice_take.wav")->Samples();
    // Compares the first 24000 samples exactly, so the fixture must already be at the capture
    // rate; resampling would change the values.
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
    // One second of ramp becomes 12000 samples. Sample 6000 is at 0.5 s, where the ramp is 0.25,
    // and sample 9000 at 0.75 s, where it is 0.375; the tolerance covers the filter.
    EXPECT_NEAR(take[6000], 0.25f, 0.002f);
    EXPECT_NEAR(take[9000], 0.375f, 0.002f);
    // The sound ends at sample 12000 of 18000; the check for exact silence starts 100 samples
    // later.
    for (std::size_t i = 12100; i < take.size(); ++i) ASSERT_EQ(take[i], 0.0f) << i;
}

TEST_F(WaveFileMicrophoneTest, ANonLoopingCaptureStopsByItselfWhenItsBufferIsFullAndNoBufferIsKeptAfterTheEnd)
{
    auto microphone = std::make_shared<WaveFileMicrophone>(
        std::make_shared<platform::AudioClip>("tone", 12000, 1, std::vector<float>(12000, 0.25f)));
    // A one-second buffer without looping. Keeping just a weak pointer means the test does not own
    // the buffer, so `expired` at the end shows whether the microphone has let go of it.
    std::weak_ptr<platform::AudioClip> buffer = microphone->Start(WaveFileMicrophone::DEVICE_NAME, false, 1, 12000);

    harness.RunFor(0.5);
    EXPECT_TRUE(microphone->IsRecording(WaveFileMicrophone::DEVICE_NAME));
    EXPECT_EQ(microphone->GetPosition(WaveFileMicrophone::DEVICE_NAME), 6000);
    // Brings the total to 1.1 s, past the end of the one-second buffer, so recording must have
    // stopped without a call to `End`.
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
        // The constructor takes a clip directly, without a file, and has to check the channels
        // itself.
        WaveFileMicrophone(std::make_shared<platform::AudioClip>("stereo.wav", 12000, 2, std::vector<float>(4)));
        FAIL() << "a stereo sound was taken";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "'stereo.wav' has 2 channels; the microphone plays mono sound only.");
    }
}

TEST_F(WaveFileMicrophoneTest, AFileAtARateNoMicrophoneDeliversIsRefusedBeforeItsSamplesAreRead)
{
    struct Case {
        std::uint32_t rate;
        const char* refusal;
    };
    // The rates sit on both sides of each limit, and a null refusal marks a rate that is accepted.
    // 0xFFFFFFFF would read as -1 in a signed 32-bit integer, so the message also proves that the
    // rate is kept unsigned.
    const std::vector<Case> cases = {
        {1, "has a sample rate of 1 Hz; only 4000 to 192000 Hz are taken."},
        {10, "has a sample rate of 10 Hz; only 4000 to 192000 Hz are taken."},
        {3999, "has a sample rate of 3999 Hz; only 4000 to 192000 Hz are taken."},
        {192001, "has a sample rate of 192001 Hz; only 4000 to 192000 Hz are taken."},
        {0xFFFFFFFF, "has a sample rate of 4294967295 Hz; only 4000 to 192000 Hz are taken."},
        {4000, nullptr},
        {192000, nullptr},
    };
    for (const auto& c : cases) {
        const auto path = WriteClaiming("rate.wav", c.rate, 200000);
        if (c.refusal) {
            EXPECT_EQ(Refusal(path), "'" + path.string() + "' " + c.refusal) << c.rate;
        } else {
            // 200000 bytes are 100000 samples: about 0.52 s at 192000 Hz, but 25 s at 4000 Hz, of
            // which 9 s are kept.
            const float seconds = std::min(100000.0f / static_cast<float>(c.rate), 9.0f);
            EXPECT_FLOAT_EQ(WaveFileMicrophone::FromFile(path)->LengthSeconds(), seconds) << c.rate;
        }
    }
    // A clip given to the constructor goes through the same limits but gets its own wording.
    try {
        WaveFileMicrophone(std::make_shared<platform::AudioClip>("slow", 10, 1, std::vector<float>(4)));
        FAIL() << "a sound at 10 Hz was taken";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "'slow' has a sample rate of 10 Hz; a microphone gives 4000 to 192000 Hz.");
    }
}

TEST_F(WaveFileMicrophoneTest, NoMoreOfAFileIsReadThanTheCaptureBufferHolds)
{
    // 2 GB, but for its first megabyte written as a hole the file system fills with zeros.
    const auto huge = WriteClaiming("huge.wav", 16000, 0x7FFFFF00u);
    const auto microphone = WaveFileMicrophone::FromFile(huge);
    EXPECT_FLOAT_EQ(microphone->LengthSeconds(), static_cast<float>(AudioRecorder::CAPTURE_BUFFER_SECONDS));

    // A 2 GB file that is no WAV file is refused after its first bytes.
    const auto other = folder / "other.bin";
    std::ofstream(other, std::ios::binary) << "not a wave file";
    std::filesystem::resize_file(other, 0x7FFFFF00u);
    EXPECT_EQ(Refusal(other), "'" + other.string() + "' is not a RIFF WAVE file.");

    // A chunk that claims more than the file holds is refused without reading on.
    const auto cut = WriteClaiming("cut.wav", 12000, 0x7FFFFF00u);
    // Leaves the 44-byte header and 956 bytes of samples, while the data chunk still claims
    // 2147483392 bytes.
    std::filesystem::resize_file(cut, 1000);
    EXPECT_EQ(Refusal(cut), "'" + cut.string() + "' has a chunk of 2147483392 bytes that runs past its end.");
}

TEST_F(WaveFileMicrophoneTest, WhatIsNotARegularFileIsRefusedWithoutReadingIt)
{
    const auto pipe = folder / "pipe.wav";
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so the kind of file must be checked before it is opened or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero"), folder}) {
        EXPECT_EQ(Refusal(path), "'" + path.string() + "' is not a regular file.");
    }
    EXPECT_EQ(Refusal(folder / "missing.wav"), "Cannot read the WAV file '" + (folder / "missing.wav").string() + "'.");
    try {
        // The second argument replaces the quoted path in the message. The real name holds a
        // terminal escape sequence that clears the screen; the caller's escaped spelling is what
        // must appear.
        WaveFileMicrophone::FromFile(folder / "missing\x1b[2J.wav", "'missing\\x1B[2J.wav'");
        FAIL() << "a missing file was taken";
    } catch (const common::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Cannot read the WAV file 'missing\\x1B[2J.wav'.");
    }
}

}  // namespace
}  // namespace toytrain::audio
