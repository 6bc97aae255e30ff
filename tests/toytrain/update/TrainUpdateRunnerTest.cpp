/*
 * Runs the content update frame by frame against a simulated engine and compares what it reports
 * with what the engine received and kept. RunUpdate turns the listener's calls into the lists
 * sets, fills and steps and puts the outcome into result, which the tests read afterwards. A test
 * that runs several updates on one fixture has to clear steps and result before each run: the wait
 * ends as soon as result holds a value, so an old one would end it at once. Faults are set on the
 * engine, the radio or the assets before the run starts.
 */
#include "toytrain/update/TrainUpdateRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/EnumNames.h"
#include "platform/FolderAssetReader.h"
#include "sim/EngineCodec.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "UpdateTestBed.h"

using namespace toytrain;
using namespace toytrain::update;
using common::Bytes;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;
using sim::ReceivedWrite;
using update::testing::UpdateTest;
using Outcome = TrainUpdateStepOutcome;
using Kind = TrainUpdateStep::Kind;
using SoundTarget = TavoCommandMessage::SoundTarget;
using SoundID = TavoCommandMessage::SoundID;

namespace {
constexpr std::uint8_t StoreRequest = static_cast<std::uint8_t>(TavoMessageIdentifier::StorePortalActionRequest);
// Upper limit for one run. An update that has no result by then fails the assertion in RunUpdate
// instead of hanging the test.
constexpr double UpdateLimitSeconds = 300;

/// Runs the shipped update on the test's train and writes down what it reports.
class TrainUpdateRunnerTest : public UpdateTest {
protected:
    /// Runs the update until it ends; `eachFrame` runs before every frame.
    void RunUpdate(const std::function<void()>& eachFrame = [] {},
                   const std::vector<TrainUpdate>& table = TrainUpdateTable::Updates())
    {
        // The lists are only appended to, so a second run on the same fixture adds to what the
        // first one left.
        TrainUpdateRunner::Listener listener;
        listener.setStarted = [this](std::size_t index, std::size_t count, const TrainUpdate&) {
            sets.push_back({index, count});
        };
        listener.progress = [this](float fill) { fills.push_back(fill); };
        listener.stepEnded = [this](const TrainUpdateStep& step) { steps.push_back(step); };
        // The callback holds its own copy of the shared pointer, so the outcome has somewhere to
        // go even if it is delivered after the fixture is gone.
        harness.RunToEnd(engine::Deliver<TrainUpdateRunner::Result>(TrainUpdateRunner::Run(train, table, listener),
                                                                    [result = result](auto ended) { *result = ended; }),
                         0);
        ASSERT_TRUE(harness.RunUntil(
            [&] {
                // The hook comes before the check of the result, so it also sees the state of the
                // frame in which the update ends.
                eachFrame();
                return result->has_value();
            },
            UpdateLimitSeconds));
        // For the last writes to arrive.
        harness.RunFrames(3);
    }

    // The pointers lead into the engine's own record of writes. Ask for them again in each frame
    // instead of keeping them, because the record grows while the update runs.
    std::vector<const ReceivedWrite*> ProgramRequests() const
    {
        std::vector<const ReceivedWrite*> requests;
        for (const auto& write : engine->ReceivedWrites()) {
            // The size is tested before the third byte is read, so shorter commands are passed
            // over.
            if (write.kind == ReceivedWrite::Kind::Command && write.bytes.size() > 2 && write.bytes[2] == StoreRequest)
                requests.push_back(&write);
        }
        return requests;
    }

    // Searches the whole history of sounds, so a sound played after power-on does not hide it.
    bool PlayedPowerOn() const
    {
        const auto& played = engine->PlayedSounds();
        return std::find(played.begin(), played.end(), static_cast<std::uint8_t>(SoundID::PowerOn)) != played.end();
    }

    // One target without sounds is enough for false. After a failure in a later set, the sounds of
    // earlier sets may therefore be there and the answer is still false.
    bool AllAccessoriesAvailable() const
    {
        for (const auto& set : TrainUpdateTable::Updates()) {
            for (const auto target : set.SoundTargets()) {
                if (!train->HasSoundsFor(target)) return false;
            }
        }
        return true;
    }

    /// The update failed at the step and left the engine as a failed update must.
    void ExpectFailedAt(const std::string& name, Outcome outcome)
    {
        // Guards the calls of back() below. A run that fails before its first step, as without a
        // connection, cannot be checked with this helper.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().name, name);
        EXPECT_EQ(steps.back().outcome, outcome);
        EXPECT_FALSE((*result)->succeeded);
        EXPECT_NE((*result)->failure.find(name), std::string::npos) << (*result)->failure;
        EXPECT_FALSE(AllAccessoriesAvailable());
        EXPECT_FALSE(PlayedPowerOn());
    }

    std::vector<std::pair<std::size_t, std::size_t>> sets;
    std::vector<float> fills;
    // Holds ended steps in order, the failed one included, so the last entry tells where an update
    // stopped.
    std::vector<TrainUpdateStep> steps;
    // The optional stays empty until the update ends; the shared pointer around it is what the
    // delivery callback copies.
    std::shared_ptr<std::optional<TrainUpdateRunner::Result>> result =
        std::make_shared<std::optional<TrainUpdateRunner::Result>>();
};
}  // namespace

TEST_F(TrainUpdateRunnerTest, TheWholeUpdateStoresEveryFileAndProgramThenEnablesAllTagsAndPlaysPowerOn)
{
    const double start = engine::Time::realtimeAsDouble();
    RunUpdate();
    ASSERT_TRUE((*result)->succeeded) << (*result)->failure;
    ::testing::Test::RecordProperty("simulatedLinkSeconds", std::to_string((*result)->linkSeconds));
    std::cout << "content update: " << (*result)->files << " files, " << (*result)->bytes << " bytes, "
              << (*result)->linkSeconds << " s of simulated link time\n";
    EXPECT_EQ((*result)->files, CountFiles());
    // The fixed number notices a file that is added to or lost from the table, which the
    // comparison above cannot, since both of its sides would change together.
    EXPECT_EQ(CountFiles(), 27u);
    EXPECT_LE((*result)->linkSeconds, 120.0);
    // The time that passed may exceed the reported link time by one second at most, so waiting
    // outside the link stays small.
    EXPECT_LE(engine::Time::realtimeAsDouble() - start, (*result)->linkSeconds + 1.0);

    std::size_t bytes = 0;
    for (const auto& set : TrainUpdateTable::Updates()) {
        for (const auto& file : set.AudioFiles()) {
            const auto shipped = assets->Read(file.AssetPath());
            ASSERT_TRUE(shipped) << file.AssetPath();
            bytes += shipped->size();
            // Slots are looked up by sound ID, and the content must equal the shipped file byte
            // for byte.
            const auto* stored = engine->SlotContent(static_cast<std::uint8_t>(file.SoundID()));
            ASSERT_NE(stored, nullptr) << file.Name();
            EXPECT_EQ(*stored, *shipped) << file.Name();
        }
    }
    EXPECT_EQ((*result)->bytes, bytes);
    // Both counts are 14 * 6 = 84. A request sent twice would raise the second count above 84.
    EXPECT_EQ(engine->Programs().size(), 14u * 6u);
    EXPECT_EQ(ProgramRequests().size(), 14u * 6u);
    EXPECT_TRUE(AllAccessoriesAvailable());
    ASSERT_FALSE(engine->PlayedSounds().empty());
    EXPECT_EQ(engine->PlayedSounds().back(), static_cast<std::uint8_t>(SoundID::PowerOn));
}

TEST_F(TrainUpdateRunnerTest, TheSilenceGoesOutOnceAfterTheLastFileAndBeforeTheLastSetsPrograms)
{
    RunUpdate();
    ASSERT_TRUE((*result)->succeeded) << (*result)->failure;
    std::vector<std::string> order;
    for (const auto& step : steps) {
        // A run of program requests becomes one entry while every file keeps its own: file A,
        // three requests, file B gives A, "programs", B. The checks below can then look at direct
        // neighbours without knowing how many programs a set has.
        if (step.kind != Kind::ProgramRequest || order.empty() || order.back() != "programs") {
            order.push_back(step.kind == Kind::ProgramRequest ? "programs" : step.name);
        }
    }
    const auto silence = std::find(order.begin(), order.end(), "SILENCE_NUO");
    ASSERT_NE(silence, order.end());
    EXPECT_EQ(std::count(order.begin(), order.end(), "SILENCE_NUO"), 1);
    EXPECT_EQ(*(silence - 1), "abandoned_station-outdoor_3_04");
    EXPECT_EQ(*(silence + 1), "programs");
    // Only the one "programs" entry may follow the silence, so no file is sent after it.
    EXPECT_EQ(silence + 2, order.end());
    EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack)), nullptr);
}

TEST_F(TrainUpdateRunnerTest, TheBarOfTheFirstSetStepsByFileAndEndsFullAfterItsPrograms)
{
    RunUpdate();
    ASSERT_TRUE((*result)->succeeded) << (*result)->failure;
    ASSERT_EQ(sets.size(), 5u);
    // The index counts from zero, so the five sets run from 0 to 4.
    EXPECT_EQ(sets.front(), std::make_pair(std::size_t{0}, std::size_t{5}));
    EXPECT_EQ(sets.back(), std::make_pair(std::size_t{4}, std::size_t{5}));
    // The fill right after the first file's confirmation, then its programs' end.
    EXPECT_NE(std::find_if(fills.begin(), fills.end(), [](float f) { return std::abs(f - 1 / 6.3f) < 1e-5f; }),
              fills.end());
    // Only the first ten fills have to rise, as the list goes on through all five sets. The run
    // must report at least ten for this range to be valid.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.begin() + 10));
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    EXPECT_TRUE(std::all_of(fills.begin(), fills.end(), [](float f) { return f >= 0 && f <= 1; }));
}

TEST_F(TrainUpdateRunnerTest, AFileThatIsMissingShortOrUndecodableEndsTheUpdateBeforeItIsSent)
{
    Bytes corrupt = *assets->Read(FileAt(1, 1).AssetPath());
    // An Opus packet length that runs past the stream's end.
    corrupt[14] = 0xFE;
    // Twelve bytes is one more than the longest content reported as too short here, so this case
    // passes the length check and fails in decoding.
    Bytes header(12, 0);
    const struct {
        const char* name;
        std::optional<Bytes> content;
        Outcome outcome;
    } cases[] = {
        {"missing", std::nullopt, Outcome::Unreadable},
        {"empty", Bytes{}, Outcome::TooShort},
        {"eleven bytes", Bytes(11, 0x41), Outcome::TooShort},
        {"a header with nothing after it", header, Outcome::Undecodable},
        {"corrupt", corrupt, Outcome::Undecodable},
    };
    // Each case runs a whole update on the same engine. The altered file is the second of the
    // second set, so the files before it are sent normally each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        *result = std::nullopt;
        const auto& file = FileAt(1, 1);
        // Assigning the whole map also drops the replacement of the case before. An empty optional
        // makes the file read as missing.
        assets->replaced = {{file.AssetPath(), c.content}};
        RunUpdate();
        ExpectFailedAt(file.Name(), c.outcome);
        // The engine never saw this one.
        EXPECT_EQ(engine->SlotContent(static_cast<std::uint8_t>(file.SoundID())), nullptr);
    }
}

TEST_F(TrainUpdateRunnerTest, EveryProgramRequestWaitsForItsOwnConfirmationAndItsSuccessByte)
{
    // The engine's own answers are withheld; the test answers each request itself.
    engine->faults.unanswered = {StoreRequest};
    const struct {
        const char* name;
        std::size_t request;
        std::optional<std::uint8_t> answer;
        Outcome outcome;
    } cases[] = {
        {"the third of a set's burst refused", 2, 1, Outcome::Refused},
        {"the last of the first set unanswered", 17, std::nullopt, Outcome::TimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        *result = std::nullopt;
        // The engine's record still holds the requests of the case before, so counting starts
        // behind them and the index below is relative to this run.
        std::size_t answered = ProgramRequests().size();
        const std::size_t first = answered;
        std::vector<double> writtenAt;
        RunUpdate([&] {
            const auto requests = ProgramRequests();
            // Several requests can arrive between two frames; the loop takes each new one exactly
            // once.
            for (; answered < requests.size(); ++answered) {
                writtenAt.push_back(requests[answered]->realTime);
                const std::size_t index = answered - first;
                // Only the chosen request gets the case's answer: 1 refuses it and an empty
                // optional leaves it unanswered. All others get 0, which lets the update go on.
                // Index 2 is the third request, index 17 the eighteenth.
                const std::optional<std::uint8_t> answer = index == c.request ? c.answer : std::uint8_t{0};
                if (answer) {
                    // The answer carries the success byte and then the request's fourth byte,
                    // which ties it to that request.
                    engine->NotifyRaw(sim::EngineCodec::Encode(sim::EngineCodec::Identifier::StorePortalActionResponse,
                                                               Bytes{*answer, requests[answered]->bytes[3]}));
                }
            }
        });
        // The update went no further than the request that failed.
        EXPECT_EQ(writtenAt.size(), c.request + 1);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().kind, Kind::ProgramRequest);
        EXPECT_EQ(steps.back().outcome, c.outcome);
        EXPECT_FALSE((*result)->succeeded);
        EXPECT_FALSE(AllAccessoriesAvailable());
        EXPECT_FALSE(PlayedPowerOn());
    }
}

TEST_F(TrainUpdateRunnerTest, AnUploadTheEngineRefusesOrNeverConfirmsEndsTheUpdate)
{
    const struct {
        const char* name;
        std::function<void()> fault;
        Outcome outcome;
    } cases[] = {
        {"refused", [this] { engine->faults.minimumPacketGapSeconds = 10; }, Outcome::Refused},
        {"no confirmation",
         [this] { engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundResponse)}; },
         Outcome::TimedOut},
        {"no written report", [this] { radio->writeConfirmationSeconds = 1000; }, Outcome::TimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        *result = std::nullopt;
        // Faults outlast a run, so both settings go back to normal before the next one is applied.
        // Otherwise a case could fail for the reason of the one before.
        engine->faults = {};
        radio->writeConfirmationSeconds = 0;
        c.fault();
        const double start = engine::Time::realtimeAsDouble();
        RunUpdate();
        ExpectFailedAt(FileAt(0, 0).Name(), c.outcome);
        // The limit grows with the file's size, and no kind of failure may take longer than it.
        // The extra 0.1 s leaves room for the frames RunUpdate adds at the end.
        EXPECT_LE(engine::Time::realtimeAsDouble() - start,
                  TrainUpdateRunner::FileTimeoutSeconds(assets->Read(FileAt(0, 0).AssetPath())->size()) + 0.1);
    }
}

TEST_F(TrainUpdateRunnerTest, ALinkThatDropsMidUploadEndsTheUpdateAsLostWithinAFewFrames)
{
    // The first file's header and a few of its packets arrive, then the link drops.
    engine->faults.dropLinkAfterWrites = 20;
    double droppedAt = 0;
    RunUpdate([&] {
        // Zero means not yet dropped, so only the first frame without a connection sets the time.
        if (droppedAt == 0 && !train->IsConnected()) droppedAt = engine::Time::realtimeAsDouble();
    });
    ExpectFailedAt(FileAt(0, 0).Name(), Outcome::LinkLost);
    EXPECT_GT(droppedAt, 0);
    // The measured time includes the three frames that RunUpdate runs after the result is there.
    EXPECT_LE(engine::Time::realtimeAsDouble() - droppedAt, 0.1);
    EXPECT_EQ((*result)->files, 0u);
}

TEST_F(TrainUpdateRunnerTest, WithoutAConnectedTrainTheUpdateFailsAtOnce)
{
    train->SetIsConnected(false);
    RunUpdate();
    EXPECT_FALSE((*result)->succeeded);
    EXPECT_EQ((*result)->failure, TrainUpdateRunner::NotConnectedError);
    // The connection is checked before any step begins, so no step is reported and no slot is
    // filled.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(engine->Slots().empty());
}

TEST_F(TrainUpdateRunnerTest, AFileThatCannotBeReadAsAFileEndsTheUpdateAsUnreadableWithItsName)
{
    // The process ID keeps test processes running side by side out of each other's folders. What
    // an earlier process with the same ID left is removed first.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("toytrain_update_runner_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(std::filesystem::path(engine::testing::Harness::DefaultAssetFolder()) / "EngineUpdates",
                          folder / "EngineUpdates", std::filesystem::copy_options::recursive);
    const auto& file = FileAt(0, 1);
    std::filesystem::remove(folder / file.AssetPath());
    // A directory under the file's name makes the path exist although it cannot be read as a file,
    // which differs from the missing file tested above.
    std::filesystem::create_directory(folder / file.AssetPath());
    // Takes the place of the fixture's altered assets, so the map of replacements has no effect in
    // this test.
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(folder.string()));

    RunUpdate();
    // The folder has to stay until the run is over, because the update reads its files from there.
    std::filesystem::remove_all(folder);
    ExpectFailedAt(file.Name(), Outcome::Unreadable);
    EXPECT_NE(steps.back().detail.find(file.AssetPath()), std::string::npos) << steps.back().detail;
    // The first file went through before the second one failed.
    EXPECT_EQ((*result)->files, 1u);
}

TEST_F(TrainUpdateRunnerTest, AnEngineThatAnswersLateWithinTheUploadsTimeOutIsUpdated)
{
    // One set with one file and one sound target keeps the run short although every answer is
    // late.
    const std::vector<TrainUpdate> table = {
        TrainUpdate("depot").WithSoundTargets({SoundTarget::DepotEntry}).WithAudioFiles({FileAt(0, 0)})};
    // 3 s is the simulator panel's late answer; a program request waits 10 s for its own.
    for (const double delay : {3.0, 9.0}) {
        SCOPED_TRACE(delay);
        steps.clear();
        *result = std::nullopt;
        // Both delays stay below the 10 s a program request waits; 9 s comes close to that limit.
        engine->faults.answerDelaySeconds = delay;
        RunUpdate([] {}, table);
        ASSERT_TRUE(*result);
        EXPECT_TRUE((*result)->succeeded) << (*result)->failure;
        EXPECT_EQ((*result)->files, 1u);
        EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(FileAt(0, 0).SoundID())), nullptr);
    }
}
