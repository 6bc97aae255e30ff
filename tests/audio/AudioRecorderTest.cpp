/*
 * Tests recording from a simulated microphone: timing, the captured samples, the per-frame
 * progress callback and the conversion to bytes. Starting a take opens a nine-second buffer and
 * registers a callback that reports progress on each frame. Stopping notes how many samples were
 * captured, and extraction then returns that part of the buffer. The microphone also stops by
 * itself once the buffer is full, so several tests run past nine seconds to cover a take that
 * ended without a call to stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "audio/AudioRecorder.h"
#include "common/Bytes.h"
#include "common/Errors.h"
#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/Time.h"
#include "testing/Harness.h"

namespace toytrain::audio {
namespace {

using engine::testing::Harness;

// Keeps the reported values in order, so their count tells how many calls were made.
struct ProgressListener {
    void OnProgress(float progress) { values.push_back(progress); }
    std::vector<float> values;
};

class AudioRecorderTest : public ::testing::Test {
protected:
    AudioRecorderTest()
    {
        // Frames of 1/128 s keep the clocks exact in binary.
        harness.SetFrameSeconds(1.0 / 128.0);
        // Sample values follow from their index, repeating 0.00 to 0.99 every 100 samples, so a
        // test can tell which part of the capture it got.
        harness.Microphone().source = [](int index) { return static_cast<float>(index % 100) / 100.0f; };
    }

    Harness harness;
    AudioRecorder recorder;
    ProgressListener listener;
    // A reference into the listener, which must therefore be declared before it.
    std::vector<float>& progressValues = listener.values;
};

TEST_F(AudioRecorderTest, ProgressStartsNearZeroIsHalfAtFourSecondsAndStaysOneFromEightSeconds)
{
    recorder.MicrophoneProgress.Add(&listener, &ProgressListener::OnProgress);
    recorder.StartRecording();

    harness.RunFrames(1);
    ASSERT_EQ(progressValues.size(), 1u);
    // One frame is 1/128 s of the eight seconds, so the first value is 1/1024, just under the
    // tolerance.
    EXPECT_NEAR(progressValues.back(), 0.0f, 0.001f);

    harness.RunFor(4.0 - 1.0 / 128.0);
    EXPECT_FLOAT_EQ(progressValues.back(), 0.5f);

    harness.RunFor(4.5);
    // Eight seconds are 1024 frames with one value each, so the value at index 1023 is the first
    // to reach one. The value before it is 1023/1024.
    const auto eightSecondFrame = progressValues.begin() + 8 * 128 - 1;
    EXPECT_LT(*(eightSecondFrame - 1), 1.0f);
    for (auto value = eightSecondFrame; value != progressValues.end(); ++value) EXPECT_EQ(*value, 1.0f);
}

TEST_F(AudioRecorderTest, ProgressStopsWithTheRecordingAndAListenerAddedTwiceMustBeRemovedTwice)
{
    recorder.MicrophoneProgress.Add(&listener, &ProgressListener::OnProgress);
    recorder.MicrophoneProgress.Add(&listener, &ProgressListener::OnProgress);
    recorder.StartRecording();
    harness.RunFrames(1);
    // Added twice, the listener is called twice per frame. After one removal the next frame adds a
    // single value, making three.
    EXPECT_EQ(progressValues.size(), 2u);

    recorder.MicrophoneProgress.Remove(&listener, &ProgressListener::OnProgress);
    harness.RunFrames(1);
    EXPECT_EQ(progressValues.size(), 3u);

    recorder.StopRecording();
    harness.RunFrames(5);
    EXPECT_EQ(progressValues.size(), 3u);
}

TEST_F(AudioRecorderTest, ATakeIsLongEnoughFromExactlyOneSecondMeasuredWhenAsked)
{
    // Moves the clock off zero, so the length must be measured from the start of the take and not
    // from the start of the clock.
    harness.RunFrames(10);
    recorder.StartRecording();

    // 127 frames are 127/128 s, just too short. One more makes exactly one second, which already
    // counts.
    harness.RunFrames(127);
    EXPECT_FALSE(recorder.RecordingIsLongEnough());
    harness.RunFrames(1);
    EXPECT_TRUE(recorder.RecordingIsLongEnough());
}

TEST_F(AudioRecorderTest, ATakeStoppedAtEightAndAHalfSecondsHolds102000SamplesOfTheMicrophone)
{
    recorder.StartRecording();
    harness.RunFor(8.5);
    ASSERT_TRUE(AudioRecorder::IsRecording());
    recorder.StopRecording();

    EXPECT_FALSE(AudioRecorder::IsRecording());
    const auto samples = recorder.GetRecordedDataFromClip();
    // 8.5 s at 12000 samples per second give 102000, so the unused rest of the nine-second buffer
    // is left out. Index 101999 ends in 99, hence the last value of 0.99, and two bytes per sample
    // make 204000.
    ASSERT_EQ(samples.size(), 102000u);
    EXPECT_EQ(samples[0], 0.0f);
    EXPECT_EQ(samples[101999], 0.99f);
    EXPECT_EQ(AudioRecorder::GetBytesFromRecordedData(samples).size(), 204000u);
}

TEST_F(AudioRecorderTest, TheCaptureAsksForTheFirstDeviceANineSecondBufferAt12kHzWithoutLooping)
{
    harness.Microphone().devices = {"Built-in", "Headset"};
    recorder.StartRecording();

    ASSERT_NE(recorder.Clip, nullptr);
    EXPECT_EQ(recorder.Clip->SampleCount(), 9 * 12000);
    EXPECT_EQ(recorder.Clip->Frequency(), 12000);
    harness.RunFor(9.0);
    EXPECT_FALSE(AudioRecorder::IsRecording()) << "a looping capture would still run";
}

TEST_F(AudioRecorderTest, AStopAfterTheBufferFilledItselfKeepsThePreviousTakeLength)
{
    recorder.StartRecording();
    harness.RunFor(2.0);
    recorder.StopRecording();
    EXPECT_EQ(recorder.MicrophoneSamplePosition, 24000);

    recorder.StartRecording();
    // Longer than the nine-second buffer, so the microphone has already stopped when the stop is
    // called. The position then keeps the 24000 of the two-second take before it.
    harness.RunFor(9.5);
    recorder.StopRecording();
    EXPECT_EQ(recorder.MicrophoneSamplePosition, 24000);
}

TEST_F(AudioRecorderTest, StartingTwiceKeepsTheFirstStartTimeAndBuffer)
{
    recorder.StartRecording();
    const auto firstClip = recorder.Clip;
    const float firstStart = recorder.RecordStartTime;
    harness.RunFor(0.5);

    recorder.StartRecording();

    EXPECT_EQ(recorder.Clip, firstClip);
    EXPECT_EQ(recorder.RecordStartTime, firstStart);
    harness.RunFor(0.5);
    // The two halves add up to one second only if the second start left the start time alone.
    EXPECT_TRUE(recorder.RecordingIsLongEnough());
}

TEST_F(AudioRecorderTest, ExtractingBeforeAnyCaptureFailsWithTheClipText)
{
    // Caught by hand because the message is checked as well as the type.
    try {
        recorder.GetRecordedDataFromClip();
        FAIL() << "no error";
    } catch (const common::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Cannot get recorded bytes, because Clip is null!");
    }
}

TEST_F(AudioRecorderTest, WithoutAnyMicrophoneNothingStartsAndTheFailureIsLogged)
{
    common::LogCapture log;
    harness.Microphone().devices.clear();

    // A missing microphone is logged and does not throw, so the caller has to look at the
    // recording state to notice it.
    recorder.StartRecording();

    EXPECT_EQ(recorder.Clip, nullptr);
    EXPECT_FALSE(AudioRecorder::IsRecording());
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "No microphone found"));
}

TEST_F(AudioRecorderTest, ARecorderDestroyedWhileCapturingIsNoLongerCalledEachFrame)
{
    auto shortLived = std::make_unique<AudioRecorder>();
    shortLived->StartRecording();
    harness.RunFrames(2);

    shortLived.reset();

    // The destructor must remove the frame callback. Otherwise the frames run below would call
    // into a destroyed recorder.
    EXPECT_EQ(engine::AsyncManager::Instance()->UpdateCallbackCount(), 0u);
    harness.RunFrames(2);
}

TEST_F(AudioRecorderTest, ATakeThatFilledItsBufferLeavesOneProgressCallbackAfterTheNextStartAndNoneAfterTheRecorder)
{
    auto shortLived = std::make_unique<AudioRecorder>();
    shortLived->StartRecording();
    harness.RunFor(9.5);
    shortLived->StopRecording();
    shortLived->StartRecording();
    // The first take ended by filling its buffer. If its callback had stayed registered, the
    // second start would make two and progress would be reported twice per frame.
    EXPECT_EQ(engine::AsyncManager::Instance()->UpdateCallbackCount(), 1u);

    shortLived.reset();

    EXPECT_EQ(engine::AsyncManager::Instance()->UpdateCallbackCount(), 0u);
    harness.RunFrames(2);
}

TEST(AudioRecorderConversionTest, SamplesBecomeTruncated16BitLittleEndianScaledBy32767)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float sample;
        const char* bytes;
    };
    // The scaled value is cut toward zero and written low byte first: 0.5 * 32767 is 16383.5, cut
    // to 16383 or 3FFF, giving FF-3F. -0.00006 scales to about -1.97 and becomes -1, or FF-FF. NaN
    // and both infinities become zero.
    const Case cases[] = {
        {1.0f, "FF-7F"},       {-1.0f, "01-80"},    {0.5f, "FF-3F"},       {-0.5f, "01-C0"},
        {0.0f, "00-00"},       {nan, "00-00"},      {infinity, "00-00"},   {-infinity, "00-00"},
        {0.00003f, "00-00"},   {-0.00006f, "FF-FF"}, {0.99999f, "FE-7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(common::ToHyphenatedHex(AudioRecorder::GetBytesFromRecordedData({c.sample})), c.bytes);
    }
}

TEST(AudioRecorderConversionTest, AnEmptyTakeGivesNoBytes)
{
    EXPECT_TRUE(AudioRecorder::GetBytesFromRecordedData({}).empty());
}

}  // namespace
}  // namespace toytrain::audio
