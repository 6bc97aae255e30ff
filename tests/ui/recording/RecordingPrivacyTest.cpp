/*
 * Runs one whole take, from the press through the upload and the pause after it, and then looks
 * for anything it left behind. Folder listings taken before the take are compared with listings
 * taken after it, and the redirected write places must still hold no files. The capture buffer is
 * watched through a weak pointer. Samples of the sound's bytes, written as hex in several ways,
 * are searched for in each captured log line.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioRecorder.h"
#include "audio/effects/WaveFile.h"
#include "platform/FolderAssetReader.h"
#include "tests/ui/recording/RecordingFlowBed.h"

namespace toytrain::recording::testing {
namespace {

namespace fs = std::filesystem;

// Folders are in the set along with files, so a new empty folder also shows up as a difference.
std::set<fs::path> FilesBelow(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path());
    return files;
}

/// The ways the log writes bytes: "AA-BB", as the tool prints them "AA BB", and bare "AABB".
std::vector<std::string> HexForms(std::span<const std::uint8_t> bytes)
{
    std::string hyphens, spaces, bare;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two upper-case digits with a leading zero, so 10 becomes "0A". The later search is
        // exact, so case and padding matter.
        const auto pair = fmt::format("{0:02X}", bytes[i]);
        hyphens += (i ? "-" : "") + pair;
        spaces += (i ? " " : "") + pair;
        bare += pair;
    }
    return {hyphens, spaces, bare};
}

/// Every place a program may write without being told where (HOME, the temporary folder, the
/// XDG folders) pointed at a fresh folder of its own while it lives, the variables restored after.
class WatchedWritePlaces {
public:
    explicit WatchedWritePlaces(fs::path root) : _root(std::move(root))
    {
        // The name depends only on the seed, so a folder left by an earlier run with the same seed
        // would otherwise be counted as newly written.
        fs::remove_all(_root);
        for (const auto& [variable, folder] : Places()) {
            fs::create_directories(_root / folder);
            // The value is copied before setenv, which may invalidate the pointer that getenv
            // returned. An unset variable is kept as nullopt, apart from one set to an empty text.
            const char* was = std::getenv(variable);
            _saved.emplace_back(variable, was ? std::optional<std::string>(was) : std::nullopt);
            ::setenv(variable, (_root / folder).c_str(), 1);
        }
        // The XDG base directory specification wants the runtime folder accessible to its owner
        // alone.
        fs::permissions(_root / "runtime", fs::perms::owner_all);
    }
    ~WatchedWritePlaces()
    {
        for (const auto& [variable, value] : _saved) {
            if (value) {
                ::setenv(variable, value->c_str(), 1);
            } else {
                ::unsetenv(variable);
            }
        }
        fs::remove_all(_root);
    }

    /// What was written below the folders.
    std::set<fs::path> Files() const
    {
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(_root)) {
            // The constructor makes the folders itself, so only what is not a folder counts as
            // written.
            if (!entry.is_directory()) files.insert(entry.path());
        }
        return files;
    }

private:
    // Pairs each variable with a folder name below the root. The three temporary-folder variables
    // share "tmp"; create_directories accepts a folder that already exists.
    static std::vector<std::pair<const char*, const char*>> Places()
    {
        return {{"HOME", "home"},           {"TMPDIR", "tmp"},           {"TMP", "tmp"},
                {"TEMP", "tmp"},            {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"}, {"XDG_RUNTIME_DIR", "runtime"}};
    }

    fs::path _root;
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

/// A take lives in memory only: an asset folder of its own and the working folder must hold the
/// same files before and after, nothing may be written where HOME, the temporary folder and the
/// XDG folders point, and the log must show none of the take's bytes.
class RecordingPrivacyTest : public RecordingFlowBed {
protected:
    RecordingPrivacyTest()
    {
        fs::create_directories(assets / "Reverb");
        fs::copy_file(engine::testing::Harness::DefaultAssetFolder() + "/Reverb/impulse_response.wav",
                      assets / "Reverb/impulse_response.wav");
        platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(assets));
    }
    ~RecordingPrivacyTest() override { fs::remove_all(assets); }

    // Member order matters: both paths are worked out from the real temporary folder before the
    // constructor of places redirects TMPDIR, so the assets lie outside the watched root. On the
    // way out the destructor body removes the assets first, and then places restores the
    // variables.
    fs::path assets = fs::temp_directory_path() /
                      fmt::format("recording-privacy-{0}", ::testing::UnitTest::GetInstance()->random_seed());
    WatchedWritePlaces places{fs::temp_directory_path() / fmt::format("recording-privacy-places-{0}",
                                                                      ::testing::UnitTest::GetInstance()->random_seed())};
};

TEST_F(RecordingPrivacyTest, ATakeLeavesNoFileNoLoggedSoundAndNoBufferOnceItsUploadEnded)
{
    // Both listings must be taken before the train connects and the screen opens, so that files
    // written by those steps count too.
    const auto assetFiles = FilesBelow(assets);
    const auto workingFiles = FilesBelow(fs::current_path());
    ConnectTrain();
    OpenPlayScreen();
    selection.Select(SoundTarget::DuskTunnel);
    button->OnPointerDown();
    // Half a second is past the hold the button asks for, so recording is under way and its clip
    // exists.
    harness.RunFor(0.5);
    // A weak pointer watches the buffer without keeping it alive; a shared one would itself stop
    // the buffer from being freed.
    std::weak_ptr<platform::AudioClip> captureBuffer = flow->Recorder()->Clip;
    ASSERT_FALSE(captureBuffer.expired());
    harness.RunFor(2.0);
    button->OnPointerUp();
    ASSERT_TRUE(RunUntilUploadEnded(15.0));
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS + 0.1);
    // Without a confirmed upload that had an effect, the checks below could pass simply because
    // nothing was recorded.
    ASSERT_EQ(flow->LastTake()->silenceOutcome, link::UploadOutcome::Confirmed);
    ASSERT_TRUE(flow->LastTake()->hadEffect);

    EXPECT_TRUE(captureBuffer.expired());
    EXPECT_EQ(flow->Recorder()->Clip, nullptr);
    EXPECT_EQ(FilesBelow(assets), assetFiles);
    EXPECT_EQ(FilesBelow(fs::current_path()), workingFiles);
    EXPECT_EQ(places.Files(), std::set<fs::path>{});
    // Confirms that the redirection was in force during the take, as the standard library takes
    // its temporary folder from TMPDIR.
    EXPECT_EQ(fs::temp_directory_path(), fs::path(std::getenv("TMPDIR")));

    const auto* stream = Slot(SoundTarget::DuskTunnel);
    ASSERT_NE(stream, nullptr);
    std::ifstream file(VoiceTake(), std::ios::binary);
    const common::Bytes wav((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto voice = effects::WaveFile::Read(wav, "voice_take.wav")->Samples();
    const auto pcm = audio::AudioRecorder::GetBytesFromRecordedData({voice.begin() + 6000, voice.begin() + 30000});
    std::vector<std::string> secrets;
    for (const auto* bytes : {stream, &pcm}) {
        // Takes 6 bytes at offsets 12, 65, 118 and so on, while a whole window still fits. From
        // offset 12 on, a logged run of 58 consecutive bytes within the sampled range holds at
        // least one complete window, so a longer dump in one of the three forms is caught without
        // searching for every byte.
        for (std::size_t at = 12; at + 6 <= bytes->size(); at += 53) {
            for (auto& form : HexForms(std::span(*bytes).subspan(at, 6))) secrets.push_back(std::move(form));
        }
    }
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) {
        for (const auto& secret : secrets) ASSERT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace toytrain::recording::testing
