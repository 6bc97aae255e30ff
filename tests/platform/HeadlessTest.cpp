#include "platform/FolderAssetReader.h"
#include "platform/HeadlessAudioChannel.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessMicrophone.h"
#include "platform/HeadlessPermissions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "platform/Services.h"
#include "testing/Harness.h"

using namespace toytrain::platform;
using toytrain::engine::testing::Harness;

TEST(FolderAssetReader, ReadsFilesInsideItsFolderAndRefusesPathsThatLeaveIt)
{
    const auto root = std::filesystem::temp_directory_path() / "toytrain-assets-test";
    std::filesystem::create_directories(root / "EngineUpdates");
    std::ofstream(root / "EngineUpdates" / "a.nuo", std::ios::binary) << "abc";
    // Placed right beside the root, so a reader that followed ".." would find a real file and the
    // refusals below would fail.
    std::ofstream(root.parent_path() / "outside.txt") << "secret";
    FolderAssetReader reader(root);

    ASSERT_TRUE(reader.Read("EngineUpdates/a.nuo").has_value());
    EXPECT_EQ(*reader.Read("EngineUpdates/a.nuo"), (toytrain::common::Bytes{'a', 'b', 'c'}));
    // The second path enters a valid subfolder before climbing out. The empty path and the missing
    // file must likewise give no value instead of throwing.
    for (const char* refused : {"../outside.txt", "EngineUpdates/../../outside.txt", "/etc/passwd", "", "missing"}) {
        EXPECT_FALSE(reader.Read(refused).has_value()) << refused;
        EXPECT_FALSE(reader.Exists(refused)) << refused;
    }
    std::filesystem::remove_all(root);
}

TEST(HeadlessMicrophone, CapturesTheScriptedSourceInRealTimeAndStopsWhenTheBufferIsFull)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    auto& microphone = harness.Microphone();
    microphone.source = [](int i) { return static_cast<float>(i % 100) / 100.0f; };
    const auto device = microphone.Devices().front();
    // Two seconds at 100 samples per second make a buffer of 200 samples.
    auto clip = microphone.Start(device, false, 2, 100);
    harness.RunFrames(3);
    EXPECT_TRUE(microphone.IsRecording(device));
    // Three frames of 0.25 s at 100 samples per second give position 75, so sample 42, read below,
    // has already been captured.
    EXPECT_EQ(microphone.GetPosition(device), 75);
    float sample = 0;
    ASSERT_TRUE(clip->GetData({&sample, 1}, 42));
    EXPECT_FLOAT_EQ(sample, 0.42f);
    // Eight frames in all make two seconds, which fills the buffer and ends the recording.
    harness.RunFrames(5);
    EXPECT_FALSE(microphone.IsRecording(device));
}

TEST(HeadlessPermissions, AnswersARequestInALaterFrameWithTheScriptedAnswer)
{
    Harness harness;
    auto& permissions = harness.Permissions();
    permissions.scriptedAnswers["scan"] = {PermissionResult::DeniedAndDontAskAgain};
    std::vector<PermissionResult> answers;
    permissions.Request("scan", [&](PermissionResult r) { answers.push_back(r); });
    permissions.granted["connect"] = true;
    permissions.Request("connect", [&](PermissionResult r) { answers.push_back(r); });
    // Neither request may call back from within Request itself; callers can rely on the answer
    // coming later.
    EXPECT_TRUE(answers.empty());
    harness.RunFrames(1);
    // The answers arrive in the order of the requests, the scripted one first and then the
    // permission already granted.
    EXPECT_EQ(answers, (std::vector<PermissionResult>{PermissionResult::DeniedAndDontAskAgain, PermissionResult::Granted}));
}

TEST(HeadlessAudioChannel, PlaysForTheClipsLengthInGameTime)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    HeadlessAudioChannel channel("one");
    channel.SetClip(HeadlessAudioOutput::SilentClip("sound_tap", 0.5f));
    channel.Play();
    // The clip lasts 0.5 s, so it still plays after one frame of 0.25 s and has ended after the
    // second.
    harness.RunFrames(1);
    EXPECT_TRUE(channel.IsPlaying());
    harness.RunFrames(1);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.PlayedClips(), (std::vector<std::string>{"sound_tap"}));
}
