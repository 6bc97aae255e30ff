/*
 * Tests the static audio player against a headless output whose clips and channels can be
 * inspected. A test puts its clips into the output first, because initialization loads them, then
 * creates one music channel and a pool for sounds. Sounds take a free pool channel or replace a
 * playing one, while music keeps to its own channel. Volume and mute settings live in the player
 * and can be set before the channels exist. Time passes only when the harness runs frames.
 */
#include "audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioInitializer.h"
#include "audio/ErrorSoundPlayer.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioChannel.h"
#include "platform/HeadlessAudioOutput.h"
#include "testing/Harness.h"

using toytrain::audio::AudioInitializer;
using toytrain::audio::AudioPlayer;
using toytrain::audio::ErrorSoundPlayer;
using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::platform::HeadlessAudioChannel;
using toytrain::platform::HeadlessAudioOutput;

namespace {
// The harness is made anew for each test, so the static player starts out uninitialized.
class AudioPlayerTest : public ::testing::Test {
protected:
    void AddClip(const std::string& name, float seconds)
    {
        harness.AudioOutput().clips.push_back(HeadlessAudioOutput::SilentClip(name, seconds, 100));
    }

    std::vector<std::string> ChannelNames()
    {
        std::vector<std::string> names;
        for (auto* channel : harness.AudioOutput().channels) names.push_back(channel->Name());
        return names;
    }

    Harness harness;
};
}  // namespace

TEST_F(AudioPlayerTest, InitializationCreatesTheMusicChannelAndThePoolOnAPersistentPlayer)
{
    AddClip("sound_tap", 0.2f);
    AudioInitializer::InitializeAudio();
    ASSERT_TRUE(AudioPlayer::IsInitialized());
    // The default is one music channel, created first, and four pool channels. The names are
    // compared in creation order.
    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"AudioSource_Music", "AudioSource_0", "AudioSource_1",
                                                        "AudioSource_2", "AudioSource_3"}));
    EXPECT_EQ(AudioPlayer::Instance()->Name(), "AudioPlayer");
    // Being in the persistent scene keeps the player alive when screens are loaded and unloaded.
    EXPECT_EQ(AudioPlayer::Instance()->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(AudioPlayer::GetAudioClipByName("sound_tap")->Name(), "sound_tap");
}

TEST_F(AudioPlayerTest, ASecondInitializationIsRefusedAndChangesNothing)
{
    AddClip("sound_tap", 0.2f);
    ASSERT_TRUE(AudioPlayer::Initialize("", 2));
    auto* player = AudioPlayer::Instance();
    // Refused although it asks for another pool size: the count stays at 2, and the output still
    // holds 3 channels, the music channel and those two.
    EXPECT_FALSE(AudioPlayer::Initialize("", 4));
    EXPECT_EQ(AudioPlayer::Instance(), player);
    EXPECT_EQ(AudioPlayer::AudioSourceCount(), 2);
    EXPECT_EQ(harness.AudioOutput().channels.size(), 3u);
}

TEST_F(AudioPlayerTest, UnknownClipsAndAnEmptyResourceFolderAreReportedAndPlayNothing)
{
    LogCapture capture;
    // Finding no clips is a warning, not a failure: initialization still succeeds and the player
    // can be called.
    ASSERT_TRUE(AudioPlayer::Initialize("sounds/", 4));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "AudioPlayer LoadAllSoundAssets: Couldn't load any audio clips from path=sounds/"));
    EXPECT_EQ(AudioPlayer::PlaySound("sound_tap"), nullptr);
    EXPECT_EQ(AudioPlayer::PlayMusic("menu_music", true), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "AudioPlayer GetAudioClipByName(): No Audio Clip found with name=sound_tap"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "AudioPlayer GetAudioClipByName(): No Audio Clip found with name=menu_music"));
    for (auto* channel : harness.AudioOutput().channels) EXPECT_TRUE(channel->PlayedClips().empty());
}

TEST_F(AudioPlayerTest, SoundsBeforeInitializationAreRefusedWithTheLookupWarning)
{
    LogCapture capture;
    // Before initialization a sound ends in the same failed lookup as an unknown name: null and
    // one warning.
    EXPECT_EQ(AudioPlayer::PlaySound("sound_tap"), nullptr);
    EXPECT_EQ(capture.Count("No Audio Clip found with name=sound_tap"), 1u);
}

TEST_F(AudioPlayerTest, ASecondClipOfTheSameNameKeepsTheFirstAndTheRest)
{
    AddClip("sound_tap", 0.2f);
    AddClip("sound_tap", 5.0f);
    AddClip("sound_error", 0.4f);
    LogCapture capture;
    ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    // The duplicate costs one error and is dropped. The length of 0.2 s shows that the first clip
    // stayed, and the sound_error lookup shows that loading went on after it.
    EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
    EXPECT_FLOAT_EQ(AudioPlayer::GetAudioClipByName("sound_tap")->LengthSeconds(), 0.2f);
    EXPECT_NE(AudioPlayer::GetAudioClipByName("sound_error"), nullptr);
}

TEST_F(AudioPlayerTest, AShortSoundUsesTheFirstFreeChannelWithItsVolumePitchLoopAndDelay)
{
    AddClip("sound_tap", 0.5f);
    ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    // The sound's own volume is multiplied by this one: 0.8 * 0.5 gives the 0.4 expected on the
    // channel.
    AudioPlayer::SetVolumeSounds(0.5f);
    auto* first = AudioPlayer::PlaySound("sound_tap", false, 0.0f, 0.8f, 1.5f);
    ASSERT_EQ(first, AudioPlayer::AudioSourceAt(0));
    EXPECT_FLOAT_EQ(first->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(first->Pitch(), 1.5f);
    EXPECT_FALSE(first->Loop());
    EXPECT_TRUE(first->IsPlaying());

    auto* delayed = AudioPlayer::PlaySound("sound_tap", true, 0.25f);
    // The first channel is still playing, so the search moves on to the next one.
    ASSERT_EQ(delayed, AudioPlayer::AudioSourceAt(1));
    EXPECT_TRUE(delayed->Loop());

    // By now the 0.5 s clip has ended and channel 0 is free again. The search starts from the
    // front, so the next sound gets that channel.
    harness.RunFor(0.5);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(AudioPlayer::PlaySound("sound_tap"), first);
}

TEST_F(AudioPlayerTest, AFifthSoundWhileFourPlayReplacesTheEarliestShortestClipWithOneWarning)
{
    // Clip lengths by channel, and the channel that must give way. On equal lengths the lower
    // index wins: with 3, 1, 2, 1 it is channel 1, and with four clips of 2 s it is channel 0.
    const struct {
        std::vector<float> lengths;
        int replaced;
    } cases[] = {
        {{3.0f, 1.0f, 2.0f, 4.0f}, 1},
        {{3.0f, 1.0f, 2.0f, 1.0f}, 1},
        {{2.0f, 2.0f, 2.0f, 2.0f}, 0},
        {{5.0f, 4.0f, 3.0f, 2.5f}, 3},
    };
    for (const auto& c : cases) {
        // Each case needs its own harness, because a second initialization of the same player
        // would be refused.
        Harness fresh;
        auto& output = fresh.AudioOutput();
        for (std::size_t i = 0; i < c.lengths.size(); ++i) {
            output.clips.push_back(HeadlessAudioOutput::SilentClip("clip" + std::to_string(i), c.lengths[i], 100));
        }
        output.clips.push_back(HeadlessAudioOutput::SilentClip("sound_tap", 0.1f, 100));
        ASSERT_TRUE(AudioPlayer::Initialize("", 4));
        for (std::size_t i = 0; i < c.lengths.size(); ++i) AudioPlayer::PlaySound("clip" + std::to_string(i));
        fresh.RunFrames(1);

        // Starts after the pool has been filled, so the one warning counted below comes from the
        // fifth sound.
        LogCapture capture;
        auto* channel = AudioPlayer::PlaySound("sound_tap");
        EXPECT_EQ(channel, AudioPlayer::AudioSourceAt(c.replaced));
        EXPECT_EQ(channel->Clip()->Name(), "sound_tap");
        EXPECT_EQ(capture.Count("AudioPlayer: All AudioSources are playing, using AudioSource with shortest clip!"), 1u);
        for (int i = 0; i < 4; ++i) {
            // The other three channels must still hold the clips they were given.
            if (i == c.replaced) continue;
            EXPECT_EQ(AudioPlayer::AudioSourceAt(i)->Clip()->Name(), "clip" + std::to_string(i));
        }
    }
}

TEST_F(AudioPlayerTest, MusicPlaysWithTheMusicVolumeAndMuteAndFollowsVolumeChangesAtOnce)
{
    AddClip("menu_music", 30.0f);
    ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    // Both settings are written before the music starts, so this checks that starting it applies
    // them to the channel.
    AudioPlayer::SetVolumeMusic(0.6f);
    AudioPlayer::SetMuteMusic(true);
    auto* music = AudioPlayer::PlayMusic("menu_music", true);
    ASSERT_EQ(music, AudioPlayer::MusicChannel());
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->Mute());
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
    EXPECT_TRUE(music->IsPlaying());

    AudioPlayer::SetVolumeMusic(0.3f);
    // No frame runs between the change and this check: the new volume reaches the playing channel
    // within the call.
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioPlayer::VolumeMusic(), 0.3f);

    AudioPlayer::StopMusic();
    EXPECT_FALSE(music->IsPlaying());
    for (int i = 0; i < AudioPlayer::AudioSourceCount(); ++i) EXPECT_FALSE(AudioPlayer::AudioSourceAt(i)->IsPlaying());
}

TEST_F(AudioPlayerTest, TheMusicVolumeKeepsWhatWasWrittenWhileTheChannelPlaysItClamped)
{
    AddClip("menu_music", 30.0f);
    ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    // The player returns the written value unchanged, while the channel gets it limited to 0 to 1:
    // 1.5 reads back as 1.5 but is heard as 1.0.
    const struct {
        float written;
        float heard;
    } cases[] = {{-0.25f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        AudioPlayer::SetVolumeMusic(c.written);
        auto* music = AudioPlayer::PlayMusic("menu_music", true);
        ASSERT_NE(music, nullptr);
        EXPECT_FLOAT_EQ(music->Volume(), c.heard);
        EXPECT_FLOAT_EQ(AudioPlayer::VolumeMusic(), c.written);
        // The check above covers the volume applied on starting the music. Writing it again while
        // the music plays covers the direct path to the channel, which must clamp as well.
        AudioPlayer::SetVolumeMusic(c.written);
        EXPECT_FLOAT_EQ(music->Volume(), c.heard);
    }
    AudioPlayer::SetVolumeMusic(std::nanf(""));
    // NaN is unequal even to itself, so it has to be tested with isnan. The channel plays it as
    // silence.
    EXPECT_TRUE(std::isnan(AudioPlayer::VolumeMusic()));
    EXPECT_FLOAT_EQ(AudioPlayer::MusicChannel()->Volume(), 0.0f);
}

TEST_F(AudioPlayerTest, MutingSoundsAppliesToEveryPoolChannelIncludingThoseCreatedLater)
{
    // Muted before any channel exists: the setting is remembered and applied as the pool is
    // created. The later unmute goes to the existing channels, and the music channel has its own
    // mute.
    AudioPlayer::SetMuteSounds(true);
    ASSERT_TRUE(AudioPlayer::Initialize("", 4));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(AudioPlayer::AudioSourceAt(i)->Mute());
    EXPECT_FALSE(AudioPlayer::MusicChannel()->Mute());
    AudioPlayer::SetMuteSounds(false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(AudioPlayer::AudioSourceAt(i)->Mute());
}

TEST_F(AudioPlayerTest, TheErrorSoundIsPlayedOnThePool)
{
    AddClip("sound_error", 0.5f);
    AudioInitializer::InitializeAudio();
    ErrorSoundPlayer::PlayErrorSound();
    // The list of played clips belongs to the headless channel, not to the interface the player
    // returns, hence the cast.
    auto* channel = dynamic_cast<HeadlessAudioChannel*>(AudioPlayer::AudioSourceAt(0));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->PlayedClips(), (std::vector<std::string>{"sound_error"}));
    EXPECT_FLOAT_EQ(channel->Volume(), 1.0f);
}
