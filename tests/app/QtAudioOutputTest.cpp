/*
 * Loads WAV files from a temporary folder through QtAudioOutput, and checks how long its channels
 * report that they are playing. The fixture writes the files below Root, and the harness advances
 * time for the playback tests. The last test reads a ClipStream directly, with neither folder nor
 * channel.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <QTemporaryDir>

#include "app/qt/ClipStream.h"
#include "app/qt/QtAudioChannel.h"
#include "app/qt/QtAudioOutput.h"
#include "audio/effects/WaveFile.h"
#include "common/Log.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

class QtAudioOutputTest : public ::testing::Test {
protected:
    // Creates the parent folders first, since an output stream does not make them. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    void Write(const std::string& relativePath, const common::Bytes& content)
    {
        const std::filesystem::path path = Root() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
    }
    // Writes a constant level at 12000 samples per second, so 0.5 seconds gives the 6000 samples
    // checked below.
    void WriteTone(const std::string& relativePath, float seconds)
    {
        Write(relativePath, effects::WaveFile::WriteFloatMono(std::vector<float>(static_cast<std::size_t>(seconds * 12000), 0.25f), 12000));
    }
    std::filesystem::path Root() const { return folder.path().toStdString(); }

    engine::testing::Harness harness;
    QTemporaryDir folder;
};

std::vector<std::string> NamesOf(const std::vector<platform::AudioClipPtr>& clips)
{
    std::vector<std::string> names;
    for (const auto& clip : clips) names.push_back(clip->Name());
    return names;
}

TEST_F(QtAudioOutputTest, ClipsAreTheWaveFilesBelowThePathNamedAfterTheirFiles)
{
    WriteTone("sound_tap.wav", 0.1f);
    WriteTone("music/music_menu.wav", 0.5f);
    Write("notes.txt", {1, 2, 3});
    QtAudioOutput output(Root());
    // An empty path means the whole folder with its subfolders. Names lose their folder and
    // extension, and notes.txt is passed over without becoming a clip.
    EXPECT_EQ(NamesOf(output.LoadClips("")), (std::vector<std::string>{"music_menu", "sound_tap"}));
    const auto music = output.LoadClips("music");
    ASSERT_EQ(NamesOf(music), std::vector<std::string>{"music_menu"});
    EXPECT_EQ(music[0]->SampleCount(), 6000);
}

TEST_F(QtAudioOutputTest, AFileThatIsNoSoundIsLeftOutWithAnError)
{
    WriteTone("sound_tap.wav", 0.1f);
    // The file begins like a WAV file but ends after four bytes, so it is chosen by its extension
    // and then fails to load. The good file beside it must still arrive.
    Write("sound_error.wav", {'R', 'I', 'F', 'F'});
    common::LogCapture log;
    EXPECT_EQ(NamesOf(QtAudioOutput(Root()).LoadClips("")), std::vector<std::string>{"sound_tap"});
    EXPECT_EQ(log.Lines(common::LogLevel::Error).size(), 1u);
}

TEST_F(QtAudioOutputTest, PathsLeavingTheSoundFolderAreRefused)
{
    WriteTone("sound_tap.wav", 0.1f);
    common::LogCapture log;
    // One path climbs out with dots. The other is absolute, and joining an absolute path to a
    // folder with std::filesystem drops the folder.
    for (const std::string path : {"../", "/etc"}) {
        // The output is rooted one level down, so "../" would reach sound_tap.wav if it were
        // followed; an empty list shows that it was not.
        EXPECT_TRUE(QtAudioOutput(Root() / "music").LoadClips(path).empty()) << path;
    }
    EXPECT_EQ(log.Count("the path leaves the sound folder"), 2u);
}

TEST_F(QtAudioOutputTest, AChannelPlaysForTheClipsLengthInRealTimeAndLoopsUntilStopped)
{
    QtAudioOutput output(Root());
    auto channel = output.CreateChannel("AudioSource_0");
    // 6000 samples at 12000 per second last 0.5 seconds: still playing at 0.4, ended at 0.6.
    channel->SetClip(std::make_shared<platform::AudioClip>("sound_tap", 12000, 1, std::vector<float>(6000, 0.1f)));
    channel->Play();
    harness.RunFor(0.4);
    EXPECT_TRUE(channel->IsPlaying());
    harness.RunFor(0.2);
    EXPECT_FALSE(channel->IsPlaying());

    channel->SetLoop(true);
    channel->Play();
    // Long enough for four passes of the clip, so only looping can keep it playing.
    harness.RunFor(2);
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(QtAudioOutputTest, APitchChangesHowLongAClipPlays)
{
    QtAudioOutput output(Root());
    auto channel = output.CreateChannel("AudioSource_0");
    channel->SetClip(std::make_shared<platform::AudioClip>("sound_tap", 12000, 1, std::vector<float>(12000, 0.1f)));
    // Double pitch halves the one-second clip to 0.5 seconds, which the checks at 0.45 and 0.55
    // enclose.
    channel->SetPitch(2);
    channel->Play();
    harness.RunFor(0.45);
    EXPECT_TRUE(channel->IsPlaying());
    harness.RunFor(0.1);
    EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(QtAudioOutputTest, ADelayedStartPlaysAfterTheDelay)
{
    QtAudioOutput output(Root());
    auto channel = output.CreateChannel("AudioSource_0");
    channel->SetClip(std::make_shared<platform::AudioClip>("sound_tap", 12000, 1, std::vector<float>(1200, 0.1f)));
    // The clip lasts 0.1 seconds, so it sounds from 1.0 to 1.1. The checks fall at 1.05, inside
    // it, and at 1.15, after it.
    channel->PlayDelayed(1);
    harness.RunFor(1.05);
    EXPECT_TRUE(channel->IsPlaying());
    harness.RunFor(0.1);
    EXPECT_FALSE(channel->IsPlaying());
}

TEST(ClipStream, HandsOutTheClipsSamplesInOrderAndLoopsWhenAsked)
{
    const auto clip = std::make_shared<platform::AudioClip>("c", 12000, 1, std::vector<float>{0.1f, 0.2f, 0.3f});
    for (const bool loop : {false, true}) {
        ClipStream stream(clip, loop);
        std::vector<float> read(5, 0.0f);
        // Asks for five samples from a clip of three. A looping stream fills the request by
        // starting over; the other returns 12 bytes and then 0 at its end.
        const qint64 bytes = stream.read(reinterpret_cast<char*>(read.data()), 5 * sizeof(float));
        if (loop) {
            EXPECT_EQ(bytes, 5 * static_cast<qint64>(sizeof(float)));
            EXPECT_EQ(read, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
        } else {
            EXPECT_EQ(bytes, 3 * static_cast<qint64>(sizeof(float)));
            EXPECT_EQ(std::vector<float>(read.begin(), read.begin() + 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
            EXPECT_EQ(stream.read(reinterpret_cast<char*>(read.data()), sizeof(float)), 0);
        }
    }
}

}  // namespace
}  // namespace toytrain::app
