/*
 * Tests the fader that lowers the music volume frame by frame once its scene is loaded. The
 * fixture starts music at full volume and registers a scene holding a fader with a step of 0.25.
 * The fader works through the player's music volume, so the tests read that volume and the
 * channel's playing state after each frame.
 */
#include "audio/MusicFader.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioPlayer.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/Harness.h"

using toytrain::audio::AudioPlayer;
using toytrain::audio::MusicFader;
using toytrain::engine::Scene;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::platform::HeadlessAudioOutput;

namespace {
class MusicFaderTest : public ::testing::Test {
protected:
    // Done here and not in a constructor, because the fatal assertion returns from the function,
    // which a constructor does not allow.
    void SetUp() override
    {
        harness.AudioOutput().clips.push_back(HeadlessAudioOutput::SilentClip("menu_music", 60.0f, 100));
        ASSERT_TRUE(AudioPlayer::Initialize("", 4));
        AudioPlayer::SetVolumeMusic(1.0f);
        AudioPlayer::PlayMusic("menu_music", true);
        SceneManager::RegisterScene("Fading", [](Scene& scene) { scene.Add<MusicFader>(0.25f); });
    }

    Harness harness;
};
}  // namespace

TEST_F(MusicFaderTest, TheFadeWaitsOneFrameThenStepsTheVolumeDownEachFrameAndStopsTheMusicAtZero)
{
    SceneManager::LoadScene("Fading");
    // The fader's first frame is a wait, so the volume is still untouched.
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(AudioPlayer::VolumeMusic(), 1.0f);

    std::vector<float> volumes;
    std::vector<bool> playing;
    for (int frame = 0; frame < 5; ++frame) {
        harness.RunFrames(1);
        volumes.push_back(AudioPlayer::MusicChannel()->Volume());
        playing.push_back(AudioPlayer::MusicChannel()->IsPlaying());
    }
    // The fourth step reaches zero and stops the music in the same frame. The fifth frame shows
    // that the volume does not go below zero.
    EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(playing, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(SceneManager::FindObjectOfType<MusicFader>()->IsFading());
}

TEST_F(MusicFaderTest, TheFadeStartsFromTheCurrentMusicVolumeAndEndsWhenItsScreenGoes)
{
    AudioPlayer::SetVolumeMusic(0.6f);
    SceneManager::LoadScene("Fading");
    // One frame of waiting and one step: 0.6 - 0.25 = 0.35.
    harness.RunFrames(2);
    EXPECT_FLOAT_EQ(AudioPlayer::VolumeMusic(), 0.35f);
    // Unloading ends the fade halfway: the volume stays where it was, neither restored nor lowered
    // further, and the music plays on.
    SceneManager::UnloadScene("Fading");
    harness.RunFrames(3);
    EXPECT_FLOAT_EQ(AudioPlayer::VolumeMusic(), 0.35f);
    EXPECT_TRUE(AudioPlayer::MusicChannel()->IsPlaying());
}
