/*
 * Checks when the error sound is heard in relation to pausing: at once while the app runs,
 * otherwise held until it resumes. The fixture supplies a silent clip and starts the audio before
 * each test, and the tests then count how often the output played it.
 */
#include "ui/navigation/FailureSound.h"

#include <gtest/gtest.h>

#include "audio/AudioInitializer.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/Harness.h"

using toytrain::navigation::FailureSound;

namespace {

class FailureSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.AudioOutput().clips = {toytrain::platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f)};
        toytrain::audio::AudioInitializer::InitializeAudio();
    }

    int ErrorSounds() { return harness.AudioOutput().TimesPlayed("sound_error"); }

    toytrain::engine::testing::Harness harness;
    FailureSound sound;
};

TEST_F(FailureSoundTest, AFailureSeenWhileTheAppRunsIsHeardAtOnce)
{
    sound.PlayWhenSeen();
    EXPECT_EQ(ErrorSounds(), 1);
    sound.OnApplicationPause(true);
    sound.OnApplicationPause(false);
    EXPECT_EQ(ErrorSounds(), 1) << "nothing was held for the resume";
}

TEST_F(FailureSoundTest, FailuresWhileTheAppIsPausedAreHeardOnceOnResuming)
{
    sound.OnApplicationPause(true);
    sound.PlayWhenSeen();
    sound.PlayWhenSeen();
    EXPECT_EQ(ErrorSounds(), 0);
    sound.OnApplicationPause(false);
    // Two failures during one pause make a single sound, since only the fact of a failure is held.
    EXPECT_EQ(ErrorSounds(), 1);
    // A second pause and resume shows that the first resume used up the held failure.
    sound.OnApplicationPause(true);
    sound.OnApplicationPause(false);
    EXPECT_EQ(ErrorSounds(), 1);
}

}  // namespace
