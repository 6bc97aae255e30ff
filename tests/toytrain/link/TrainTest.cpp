/*
 * Drives a train over a simulated engine and checks the probe for tag content, waiting for
 * responses, the logging and republishing of messages, portal actions and sound uploads. A test
 * puts an engine on the virtual radio, connects through the link fixture, then advances simulated
 * time until a condition holds or a limit passes. Faults set on the engine and raw notifications
 * produce the failures, and log captures show what the link reported. The engine has to be added
 * before the train connects, since both work through the fixture's current radio.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "LinkTestBed.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/Train.h"
#include "common/EnumNames.h"
#include "toytrain/link/UploadOutcome.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using namespace toytrain::link;
using common::Bytes;
using common::LogLevel;
using link::testing::Hex;
using link::testing::LinkTest;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;
using sim::ReceivedWrite;
using SoundTarget = TavoCommandMessage::SoundTarget;
using SoundID = TavoCommandMessage::SoundID;

namespace {
/// The accessory targets of a tag bundle.
std::vector<SoundTarget> TargetsOfBundle(std::size_t bundle)
{
    // The index counts from 0, while the engine's content bundles count from 1; an index past the
    // end throws from at(). Values up to AllSoundTargets are passed over before a tag ID is asked
    // for, which leaves the accessory targets.
    std::vector<SoundTarget> targets;
    const auto& tags = Train::TagBundles().at(bundle);
    for (const auto& entry : common::EnumEntries<SoundTarget>()) {
        const auto value = static_cast<int>(entry.value);
        if (value <= static_cast<int>(SoundTarget::AllSoundTargets)) continue;
        if (std::find(tags.begin(), tags.end(), TavoCommandMessage::ToTagID(entry.value)) != tags.end())
            targets.push_back(entry.value);
    }
    return targets;
}

std::vector<SoundTarget> AccessoryTargets()
{
    std::vector<SoundTarget> targets;
    for (std::size_t b = 0; b < Train::TagBundles().size(); ++b) {
        const auto more = TargetsOfBundle(b);
        targets.insert(targets.end(), more.begin(), more.end());
    }
    return targets;
}

/// A stream the engine accepts: a 12-byte header and `payload` bytes after it.
Bytes Stream(std::size_t payload)
{
    // Multiplying by 7 and keeping the low byte makes neighbouring bytes differ, so shifted or
    // lost bytes show up: byte 0 is 3, byte 1 is 10, and byte 37 wraps from 262 to 6. The pattern
    // repeats after 256 bytes.
    Bytes stream(12 + payload);
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return stream;
}

Bytes Frame(TavoMessageIdentifier identifier, Bytes payload)
{
    return TavoCommandMessage(identifier, std::move(payload)).RawBytes();
}

class TrainTest : public LinkTest {
protected:
    std::shared_ptr<sim::SimulatedTrainEngine> AddEngine(std::set<int> bundles = {1, 2})
    {
        sim::SimulatedTrainEngine::Options options;
        options.contentBundles = std::move(bundles);
        engine = radio->AddEngine(options);
        return engine;
    }

    std::size_t WritesWithIdentifier(TavoMessageIdentifier identifier) const
    {
        return static_cast<std::size_t>(std::count_if(
            engine->ReceivedWrites().begin(), engine->ReceivedWrites().end(), [identifier](const ReceivedWrite& w) {
                // Index 2 of a frame holds the identifier, after the start byte and the length.
                // The kind is tested first because a data packet may carry the same byte there by
                // chance, and the size test keeps the index in range.
                return w.kind == ReceivedWrite::Kind::Command && w.bytes.size() > 2 &&
                       w.bytes[2] == static_cast<std::uint8_t>(identifier);
            }));
    }

    /// The task on the app-wide runner, started now.
    engine::TaskHandle Start(engine::Task task) { return engine::AsyncManager::Instance()->StartTask(std::move(task)); }

    // Shares its name with the engine namespace. Lookup of a name before :: skips variables, so
    // engine::Task still means the namespace inside this class.
    std::shared_ptr<sim::SimulatedTrainEngine> engine;
};

TEST_F(TrainTest, ProbeEnablesExactlyTheBundlesTheEngineHasContentFor)
{
    for (const std::set<int>& bundles : {std::set<int>{1, 2}, std::set<int>{}, std::set<int>{1, 2, 3, 4, 5},
                                        std::set<int>{3, 5}}) {
        SCOPED_TRACE(::testing::PrintToString(bundles));
        // Radio, platform service and engine are replaced in this order: the engine joins
        // whichever radio the fixture holds, and the link can reach it only if that same radio is
        // the installed BLE central. The fixture's own harness still does the stepping.
        engine::testing::Harness fresh;
        radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        AddEngine(bundles);
        const auto train = ConnectTrain();
        ASSERT_TRUE(train);
        EXPECT_FALSE(train->Initialized());
        ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, 5.0));
        EXPECT_EQ(WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest), 5u);
        for (std::size_t b = 0; b < Train::TagBundles().size(); ++b) {
            for (const auto target : TargetsOfBundle(b)) {
                // Index b stands for bundle b + 1, so for the set {3, 5} the targets at indexes 2
                // and 4 must have sounds and the rest must not.
                EXPECT_EQ(train->HasSoundsFor(target), bundles.contains(static_cast<int>(b) + 1)) << ToString(target);
            }
        }
    }
}

TEST_F(TrainTest, ProbeLogsEachAnswerAndStartsOneSecondAfterConnecting)
{
    AddEngine({1});
    common::LogCapture log;
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    // Stops 0.1 s short of the one-second pause before the probe, so a request counted here would
    // mean it started early.
    harness.RunFor(0.9);
    EXPECT_EQ(WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest), 0u);
    ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, 5.0));

    std::vector<std::string> waited;
    for (const auto& line : log.Lines()) {
        if (line.starts_with("Waited ") && line.find("hasActions") != std::string::npos) waited.push_back(line);
    }
    // The bundles are asked one after another, and the wait for a bundle logs one such line, so
    // the position in this list is the bundle index. With content for bundle 1 alone, index 0
    // reads True and the later ones False.
    ASSERT_EQ(waited.size(), 5u);
    EXPECT_TRUE(waited[0].ends_with(" seconds for DepotEntry hasActions=True")) << waited[0];
    EXPECT_TRUE(waited[1].ends_with(" seconds for BlazeActionTunnel hasActions=False")) << waited[1];
    EXPECT_TRUE(waited[4].ends_with(" seconds for MoonlitEntry hasActions=False")) << waited[4];
    EXPECT_TRUE(log.Contains("TagConfigureResponse: has configuration (raw: 00-00-01)"));
    EXPECT_TRUE(log.Contains("TagConfigureResponse: has no configuration (raw: 54-00-FF)"));
}

TEST_F(TrainTest, UnansweredProbeRepeatsEveryTwoSecondsWhileTheLinkStaysUp)
{
    AddEngine();
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::TagConfigureRequest)};
    common::LogCapture log;
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    // With the repeat time R, requests go out at 1, 1 + R, 1 + 2R and 1 + 3R seconds, which makes
    // four. Three of them have run out by then and logged their result; the extra half second
    // keeps the check away from the moment of a repeat.
    harness.RunFor(1.0 + 3 * Train::TagProbeRepeatSeconds + 0.5);
    EXPECT_EQ(WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest), 4u);
    EXPECT_EQ(log.Count("hasActions="), 3u);
    EXPECT_FALSE(train->Initialized());

    engine->faults.unanswered.clear();
    EXPECT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, 5.0));
    EXPECT_TRUE(train->HasSoundsFor(SoundTarget::DepotWash));
}

TEST_F(TrainTest, LinkLostDuringTheProbeAnswersEveryBundleNegativelyAndFinishesIt)
{
    AddEngine({1, 2, 3, 4, 5});
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::TagConfigureRequest)};
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    // The link has to drop while a request is outstanding, so the test first waits until one has
    // reached the engine. The capture opened afterwards then counts just the aborts.
    ASSERT_TRUE(harness.RunUntil([&] { return WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest) > 0; }, 2.0));
    common::LogCapture log;
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, Train::TagProbeRepeatSeconds + 0.5));
    EXPECT_FALSE(train->IsConnected());
    // One abort per bundle: the probe goes through the remaining bundles too instead of stopping
    // at the first loss. That is why it counts as finished and why no target has sounds, although
    // this engine has content for all five.
    EXPECT_EQ(log.Count("Aborted CheckPortalActionsForTag() because train is not connected anymore"), 5u);
    for (const auto target : AccessoryTargets()) EXPECT_FALSE(train->HasSoundsFor(target)) << ToString(target);
}

TEST(TrainResponses, EachRequestAndItsResponseWaitForTheResponse)
{
    using Id = TavoMessageIdentifier;
    // Request and response both map to the response, so a caller can wait with either identifier.
    // The firmware version messages, the key notification, the remote control command and an
    // unknown value such as 99 give none, and WaitForResponse then has nothing to wait for.
    const std::map<Id, std::optional<Id>> expected = {
        {Id::StorePortalActionRequest, Id::StorePortalActionResponse},
        {Id::StorePortalActionResponse, Id::StorePortalActionResponse},
        {Id::TrainStatusRequest, Id::TrainStatusResponse},
        {Id::TrainStatusResponse, Id::TrainStatusResponse},
        {Id::TagConfigureRequest, Id::TagConfigureResponse},
        {Id::TagConfigureResponse, Id::TagConfigureResponse},
        {Id::ChangeSoundRequest, Id::ChangeSoundResponse},
        {Id::ChangeSoundResponse, Id::ChangeSoundResponse},
        {Id::FactoryResetRequest, Id::FactoryResetResponse},
        {Id::FactoryResetResponse, Id::FactoryResetResponse},
        {Id::FirmwareVersionRequest, std::nullopt},
        {Id::FirmwareVersionResponse, std::nullopt},
        {Id::RemoteControl, std::nullopt},
        {Id::PressKeyNotify, std::nullopt},
        {static_cast<Id>(99), std::nullopt},
    };
    for (const auto& [given, response] : expected) EXPECT_EQ(Train::TryGetResponseID(given), response) << ToString(given);
}

TEST_F(TrainTest, WaitWithoutAResponseToWaitForEndsAtOnceSilently)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    common::LogCapture log;
    // Checked without running a frame: the task has to reach its end inside StartTask itself,
    // since TryGetResponseID names nothing to wait for. The 10 s time-out plays no part.
    auto handle = Start(train->WaitForResponse(TavoMessageIdentifier::FirmwareVersionRequest, 10));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TrainTest, WaitIgnoresOtherMessagesAndGivesUpAfterItsTimeOut)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    common::LogCapture log;
    auto handle = Start(train->WaitForResponse(TavoMessageIdentifier::ChangeSoundResponse, 5));
    engine->PressKey(sim::SimulatedTrainEngine::Key::ForwardKey);
    harness.RunFor(1.0);
    EXPECT_TRUE(log.Contains("WaitForResponse ChangeSoundResponse, but received and ignored PressKeyNotify"));
    EXPECT_TRUE(handle.IsRunning());
    // 1.0 + 3.9 is 4.9 s, just inside the 5 s time-out, and the next 0.2 s crosses it. The ignored
    // key press must not have restarted the time.
    harness.RunFor(3.9);
    EXPECT_TRUE(handle.IsRunning());
    harness.RunFor(0.2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted Train.WaitForResponse for ChangeSoundResponse"));
    const auto lines = log.Lines();
    EXPECT_TRUE(lines.back().starts_with("Waited 5.0") && lines.back().ends_with(" seconds for ChangeSoundResponse."))
        << lines.back();
}

TEST_F(TrainTest, StoppedWaitLeavesNoHandlerBehind)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    // Taken before the wait starts, so that the final comparison shows the wait's handler gone. A
    // stopped task does not run on to its normal end, so removing the handler cannot depend on
    // reaching it.
    const auto handlers = train->MessageReceived.Count();
    auto handle = Start(train->WaitForResponse(TavoMessageIdentifier::ChangeSoundResponse, 10));
    harness.RunFrames(2);
    handle.Stop();
    common::LogCapture log;
    engine->PressKey(sim::SimulatedTrainEngine::Key::StopKey);
    harness.RunFrames(2);
    EXPECT_FALSE(log.Contains("received and ignored"));
    EXPECT_EQ(train->MessageReceived.Count(), handlers);
}

TEST_F(TrainTest, WaitEndsWhenTheResponseArrives)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    common::LogCapture log;
    // Waits under the request's identifier, which stands for its response. The wait has to begin
    // before the request is sent, or an answer could arrive with nobody listening.
    auto handle = Start(train->WaitForResponse(TavoMessageIdentifier::ChangeSoundRequest, 10));
    for (const auto& entry : TavoMessageBuilder::CreateChangeSoundRequestMessages(SoundTarget::Horn,
                                                                                   TavoCommandMessage::SoundSkin::Skin2)) {
        if (entry.Type() == protocol::TavoCommandMessageType::SendMessage) train->ExecuteMessage(entry);
    }
    ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 1.0));
    EXPECT_TRUE(log.Contains("ChangeSoundResponse: success (raw: 00)"));
    EXPECT_TRUE(log.Contains("Waited 0.0"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Aborted"));
    EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(0xF1));
}

TEST_F(TrainTest, WaitEndsOnceTheTrainIsDisconnectedWithOrWithoutATimeOut)
{
    // A negative time-out means waiting without a limit. In the second pass 5 s plus at most 1 s
    // stays below the limit of 10 s, so the lost link alone can have ended the wait.
    for (const float timeout : {-1.0f, 10.0f}) {
        SCOPED_TRACE(timeout);
        engine::testing::Harness fresh;
        radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        AddEngine();
        const auto train = ConnectInitializedTrain();
        ASSERT_TRUE(train);
        auto handle = Start(train->WaitForResponse(TavoMessageIdentifier::FactoryResetResponse, timeout));
        harness.RunFor(5.0);
        ASSERT_TRUE(handle.IsRunning());
        common::LogCapture log;
        engine->DropLink();
        ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 1.0));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted Train.WaitForResponse for FactoryResetResponse because "
                                                    "train is not connected anymore"));
    }
}

struct LogCase {
    Bytes frame;
    const char* line;
};

TEST_F(TrainTest, EveryReceivedMessageIsLoggedWithASummaryAndRepublished)
{
    using Id = TavoMessageIdentifier;
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    std::vector<Id> republished;
    train->MessageReceived.Add(this, [&](const TavoCommandMessage& m) { republished.push_back(m.MessageId()); });
    // An identifier without a summary leaves an empty place, hence the two spaces, and an unknown
    // one is printed as its number. For a tag configuration, the answer ending in FF and the
    // payload of just two bytes both read as no configuration.
    const std::vector<LogCase> cases = {
        {Frame(Id::DetectTagChangeStepNotify, {0x03, 0x10}), "DetectTagChangeStepNotify: tag ID: 03, train status: 10 (raw: 03-10)"},
        {Frame(Id::StorePortalActionResponse, {0x00}), "StorePortalActionResponse: success (raw: 00)"},
        {Frame(Id::ChangeSoundResponse, {0x01}), "ChangeSoundResponse: failure (raw: 01)"},
        {Frame(Id::FactoryResetResponse, {0x00, 0x00}), "FactoryResetResponse: success (raw: 00-00)"},
        {Frame(Id::TagConfigureResponse, {0x00, 0x00, 0x03}), "TagConfigureResponse: has configuration (raw: 00-00-03)"},
        {Frame(Id::TagConfigureResponse, {0x4D, 0x00, 0xFF}), "TagConfigureResponse: has no configuration (raw: 4D-00-FF)"},
        {Frame(Id::TagConfigureResponse, {0x00, 0x00}), "TagConfigureResponse: has no configuration (raw: 00-00)"},
        {Frame(Id::FirmwareVersionResponse, {0x02, 0x01, 0x07}), "FirmwareVersionResponse:  (raw: 02-01-07)"},
        {Frame(Id::PressKeyNotify, {0x02}), "PressKeyNotify:  (raw: 02)"},
        {Frame(static_cast<Id>(99), {0x05}), "99:  (raw: 05)"},
    };
    for (const auto& c : cases) {
        republished.clear();
        common::LogCapture log;
        engine->NotifyRaw(c.frame);
        harness.RunFrames(2);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(republished, std::vector<Id>{static_cast<Id>(c.frame[2])}) << c.line;
    }
}

// The frame itself is well formed, so it passes the frame reader and fails at the summary, which
// needs two payload bytes. Logging the error and dropping the message must leave the link working:
// the proper tag change sent afterwards is delivered and adds no error.
TEST_F(TrainTest, TagChangeTooShortToSummariseIsLoggedAndNotDelivered)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    std::vector<TavoMessageIdentifier> delivered;
    train->MessageReceived.Add(this, [&](const TavoCommandMessage& m) { delivered.push_back(m.MessageId()); });
    common::LogCapture log;
    // Its one payload byte is a start byte: the whole frame is consumed, none of it read again.
    engine->NotifyRaw(Frame(TavoMessageIdentifier::DetectTagChangeStepNotify, {0xAA}));
    harness.RunFrames(2);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"A tag change notification needs two payload bytes, this one has 1: AA"});

    engine->PassTag(sim::SimulatedTrainEngine::TagChange::StopTag);
    harness.RunFrames(2);
    EXPECT_EQ(delivered, std::vector<TavoMessageIdentifier>{TavoMessageIdentifier::DetectTagChangeStepNotify});
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(TrainTest, FactoryResetAnswerEmptiesTheEnabledTagsEvenWhenItReportsFailure)
{
    // The first pass asks the engine to reset, the second sends a failure answer that no request
    // led to. The engine counts one reset or none, yet the train forgets its tags in both: it goes
    // by the arrival of the answer, not its status.
    for (const bool fromEngine : {true, false}) {
        SCOPED_TRACE(fromEngine ? "engine's answer" : "failure answer");
        engine::testing::Harness fresh;
        radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        AddEngine({1, 2, 3, 4, 5});
        const auto train = ConnectInitializedTrain();
        ASSERT_TRUE(train);
        ASSERT_TRUE(train->HasSoundsFor(SoundTarget::MoonlitStation));
        if (fromEngine) {
            train->Reset();
        } else {
            engine->NotifyRaw(Frame(TavoMessageIdentifier::FactoryResetResponse, {0x01}));
        }
        harness.RunFor(0.2);
        EXPECT_EQ(engine->FactoryResets(), fromEngine ? 1 : 0);
        for (const auto target : AccessoryTargets()) EXPECT_FALSE(train->HasSoundsFor(target)) << ToString(target);
        // Horn belongs to the engine's own targets, which need no enabled tag, so a reset leaves
        // it.
        EXPECT_TRUE(train->HasSoundsFor(SoundTarget::Horn));
    }
}

TEST_F(TrainTest, HasSoundsForKnowsTheEngineTargetsBeforeTheProbeAndRefusesOthers)
{
    AddEngine({});
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    for (const auto target : {SoundTarget::Forward, SoundTarget::Stop, SoundTarget::Backing, SoundTarget::Crash,
                              SoundTarget::Repair, SoundTarget::Celebrate, SoundTarget::Station, SoundTarget::Horn}) {
        EXPECT_TRUE(train->HasSoundsFor(target)) << ToString(target);
    }
    // AllSoundTargets is a known value and gives false, whereas a value outside the enumeration
    // throws. CascadeBridge gives false while the probe has not enabled any tag.
    EXPECT_FALSE(train->HasSoundsFor(SoundTarget::AllSoundTargets));
    EXPECT_FALSE(train->HasSoundsFor(SoundTarget::CascadeBridge));
    try {
        train->HasSoundsFor(static_cast<SoundTarget>(99));
        FAIL() << "an unknown target was accepted";
    } catch (const common::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "No specific tag ID defined for SoundTarget '99'.");
    }
    train->EnableAllTags();
    for (const auto target : AccessoryTargets()) EXPECT_TRUE(train->HasSoundsFor(target)) << ToString(target);
}

TEST_F(TrainTest, ConnectionInfoNamesTheEngineAndItsAddress)
{
    AddEngine();
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    const auto info = train->ConnectionInfo();
    EXPECT_EQ(info.DeviceSignature().Name, std::optional<std::string>("Zentr 2.0"));
    EXPECT_EQ(info.DeviceSignature().Address, engine->Address());
    EXPECT_EQ(train->DeviceAddress(), engine->Address());
}

TEST_F(TrainTest, PortalActionsOfATargetAreStoredAndConfirmed)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    common::LogCapture log;
    // The 2 s limit lies well below the 10 s after which an unanswered store is given up, so
    // ending in time means the engine confirmed.
    ASSERT_TRUE(RunToEnd(train->UpdatePortalActions(SoundTarget::DepotWash), 2.0));
    const auto tag = static_cast<std::uint8_t>(TavoCommandMessage::TagID::DepotWash);
    // Programs are stored per tag and train status, here 0 to 5. The plus sign turns the byte into
    // an int, so a failure prints a number and not a character.
    for (std::uint8_t status = 0; status < 6; ++status) EXPECT_NE(engine->StoredProgram(tag, status), nullptr) << +status;
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Aborted"));
}

TEST_F(TrainTest, UnconfirmedPortalActionsGiveUpAfterTenSeconds)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::StorePortalActionRequest)};
    common::LogCapture log;
    auto handle = Start(train->UpdatePortalActions(SoundTarget::CascadeTunnel));
    harness.RunFor(9.9);
    EXPECT_TRUE(handle.IsRunning());
    harness.RunFor(0.2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted Train.WaitForResponse for StorePortalActionResponse"));
}

/// What an upload told its caller.
struct UploadReport {
    bool started = false;
    std::vector<float> progress;
    // Set for a timed-out upload too once all its packets were written, so success is read from
    // the outcome and not from here.
    bool finished = false;
};

class TrainUploadTest : public TrainTest {
protected:
    /// An upload of `stream` whose callbacks fill `report`.
    SoundUpload Upload(Bytes stream, std::stop_token token = {}, SoundID slot = SoundID::TrainRecord)
    {
        return train->SendAudio(slot, std::move(stream), [this] { report.started = true; },
                                [this](float p) { report.progress.push_back(p); }, [this] { report.finished = true; },
                                std::move(token));
    }

    /// The writes of uploads (headers and packets), in order.
    std::vector<ReceivedWrite> UploadWrites() const
    {
        std::vector<ReceivedWrite> writes;
        for (const auto& w : engine->ReceivedWrites()) {
            if (w.kind != ReceivedWrite::Kind::Command && w.kind != ReceivedWrite::Kind::Dropped) writes.push_back(w);
        }
        return writes;
    }

    /// A fresh world with an engine made with `options` and a connected, probed train.
    void Connect(sim::SimulatedTrainEngine::Options options = {})
    {
        // emplace destroys the previous harness before it builds the new one, so the two do not
        // overlap. Radio and engine are replaced next, hence faults and radio settings have to be
        // set after this call.
        fresh.emplace();
        radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        engine = radio->AddEngine(options);
        train = ConnectInitializedTrain();
        ASSERT_TRUE(train);
        report = {};
    }

    std::optional<engine::testing::Harness> fresh;
    std::shared_ptr<Train> train;
    UploadReport report;
};

TEST_F(TrainUploadTest, SoundIsStoredInItsSlotAndConfirmedAfterItsClosingPause)
{
    Connect();
    common::LogCapture log;
    const auto stream = Stream(100);
    auto upload = Upload(stream);
    ASSERT_TRUE(RunToEnd(upload.TakeTask(), 5.0));
    const double endedAt = engine::Time::realtimeAsDouble();

    EXPECT_EQ(upload.Outcome(), UploadOutcome::Confirmed);
    EXPECT_TRUE(report.started);
    EXPECT_TRUE(report.finished);
    // 100 + 12 bytes fill seven packets of 16; with the header that makes eight writes and a
    // progress report for each of them.
    EXPECT_EQ(report.progress.size(), 8u);
    // The engine answers the end packet at once; the upload ends after the pause that follows it.
    const double sinceEndPacket = endedAt - UploadWrites().back().realTime;
    EXPECT_GE(sinceEndPacket, TavoMessageBroker::WaitForAllPreviousMessagesToArriveDuration - harness.FrameSeconds());
    EXPECT_LT(sinceEndPacket, 1.0);
    EXPECT_TRUE(log.Contains("Upload into TrainRecord ended: Confirmed"));
    const auto* stored = engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->size(), stream.size());
    // Bytes 4 to 7 hold the payload length in little-endian order, 0x64 being 100. The stream
    // passed in has its pattern there, so the value was filled in on the way to the engine.
    EXPECT_EQ(Bytes(stored->begin() + 4, stored->begin() + 8), Hex("64 00 00 00"));
    EXPECT_EQ(Bytes(stored->begin() + 12, stored->end() - 2), Bytes(stream.begin() + 12, stream.end() - 2));
}

// A recording is a child's voice: the log names the upload and its outcome, never its bytes.
TEST_F(TrainUploadTest, AnUploadLogsItsOutcomeButNoneOfTheRecordingsBytes)
{
    Connect();
    common::LogCapture log;
    const auto stream = Stream(400);
    auto upload = Upload(stream);
    ASSERT_TRUE(RunToEnd(upload.TakeTask(), 10.0));
    ASSERT_EQ(upload.Outcome(), UploadOutcome::Confirmed);
    EXPECT_TRUE(log.Contains("Upload into TrainRecord ended: Confirmed"));
    // Steps through the sound data in pieces of six, leaving out the 12 header bytes and the last
    // two, which the upload overwrites. Any eleven of these bytes in a row contain one whole
    // piece, so a logged run of that length is found wherever it starts. For 412 bytes the last
    // piece begins at 402.
    for (std::size_t at = 12; at + 6 <= stream.size() - 2; at += 6) {
        const Bytes piece(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.begin() + static_cast<std::ptrdiff_t>(at + 6));
        const std::string dashed = fmt::format("{0}", piece);
        std::string plain = dashed;
        std::erase(plain, '-');
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.find(dashed), std::string::npos) << line;
            EXPECT_EQ(line.find(plain), std::string::npos) << line;
        }
    }
}

/// An upload and then the silence, each awaited for its outcome.
engine::Task UploadThenSilence(std::shared_ptr<Train> train, Bytes stream, std::shared_ptr<std::vector<UploadOutcome>> outcomes)
{
    // The parameters are taken by value and so live in the coroutine's frame; references could
    // dangle while the task is suspended. The three null callbacks show that a caller interested
    // just in the outcome need not pass any.
    outcomes->push_back(co_await train->SendAudio(SoundID::TrainRecord, std::move(stream), nullptr, nullptr, nullptr, {}));
    outcomes->push_back(co_await train->SendSilence());
}

TEST_F(TrainUploadTest, AnAwaitedUploadGivesItsOutcomeAndTheSilenceGoesIntoItsOwnSlot)
{
    Connect();
    auto outcomes = std::make_shared<std::vector<UploadOutcome>>();
    ASSERT_TRUE(RunToEnd(UploadThenSilence(train, Stream(100), outcomes), 5.0));
    EXPECT_EQ(*outcomes, (std::vector<UploadOutcome>{UploadOutcome::Confirmed, UploadOutcome::Confirmed}));
    const auto* stored = engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack));
    ASSERT_NE(stored, nullptr);
    // The upload changes the silence stream in the same places as a recording: the length at byte
    // 4, 0x53 being 83, the payload of a 95-byte stream after its 12-byte header, and the last two
    // bytes, 93 and 94.
    Bytes expected(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    expected[4] = 0x53;
    expected[93] = expected[94] = 0xFF;
    EXPECT_EQ(*stored, expected);
}

struct OutcomeCase {
    const char* what;
    sim::SimulatedTrainEngine::Options options;
    /// Done before the upload starts, with the engine to set faults on.
    std::function<void(sim::SimulatedTrainEngine&)> before;
    /// Done 0.3 s into the upload.
    std::function<void(sim::SimulatedTrainEngine&, std::stop_source&)> during;
    UploadOutcome outcome;
    /// Simulated seconds from the start of the upload within which it ends.
    double endsWithin;
    bool allPacketsWritten;
};

TEST_F(TrainUploadTest, UploadEndsWithTheOutcomeOfWhatHappensFirst)
{
    sim::SimulatedTrainEngine::Options refusesLongStreams;
    refusesLongStreams.maximumStreamBytes = 50;
    const auto nothing = [](sim::SimulatedTrainEngine&) {};
    const auto quiet = [](sim::SimulatedTrainEngine&, std::stop_source&) {};
    // Returns a hook. The status is captured by value because the outer lambda's parameter is gone
    // by the time the hook runs.
    const auto changeSoundAnswer = [](std::uint8_t status) {
        return [status](sim::SimulatedTrainEngine& e, std::stop_source&) {
            e.NotifyRaw(Frame(TavoMessageIdentifier::ChangeSoundResponse, {status}));
        };
    };
    // 35 packets take about 1 s to go out.
    const std::vector<OutcomeCase> cases = {
        {"the engine stores it", {}, nothing, quiet, UploadOutcome::Confirmed, 2.0, true},
        {"an earlier request's success answer arrives meanwhile", {}, nothing, changeSoundAnswer(0),
         UploadOutcome::Confirmed, 2.0, true},
        {"the engine refuses the header", refusesLongStreams, nothing, quiet, UploadOutcome::Refused, 0.2, false},
        {"a refusal arrives meanwhile", {}, nothing, changeSoundAnswer(1), UploadOutcome::Refused, 0.4, false},
        {"the engine refuses the packets it got too fast", {},
         [](sim::SimulatedTrainEngine& e) { e.faults.minimumPacketGapSeconds = 1.0; }, quiet, UploadOutcome::Refused,
         1.4, true},
        {"the caller cancels", {}, nothing, [](sim::SimulatedTrainEngine&, std::stop_source& s) { s.request_stop(); },
         UploadOutcome::Cancelled, 0.32, false},
        {"the link drops", {}, nothing, [](sim::SimulatedTrainEngine& e, std::stop_source&) { e.DropLink(); },
         UploadOutcome::LinkLost, 0.5, false},
        {"the engine never answers", {},
         [](sim::SimulatedTrainEngine& e) {
             // The upload's answer is itself a ChangeSoundResponse, so the fault names the answer
             // here, unlike the probe and portal tests, which name a request.
             e.faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundResponse)};
         },
         quiet, UploadOutcome::TimedOut, 1.1 + Train::UploadConfirmationTimeoutSeconds, true},
        {"a success answer arrives before the end packet and then no answer", {},
         [](sim::SimulatedTrainEngine& e) {
             // With the engine's own answer held back, the success sent at 0.3 s is the only one
             // the upload sees. It arrives before the last packet and so cannot belong to this
             // upload, which must time out and not count as confirmed.
             e.faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundResponse)};
         },
         changeSoundAnswer(0), UploadOutcome::TimedOut, 1.1 + Train::UploadConfirmationTimeoutSeconds, true},
    };
    auto stream = Stream(500);
    const auto packets = TavoMessageBuilder::CreateRecordingChunkMessages(stream, SoundID::TrainRecord).size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.options);
        c.before(*engine);
        std::stop_source cancel;
        auto upload = Upload(stream, cancel.get_token());
        const double start = engine::Time::realtimeAsDouble();
        auto handle = Start(upload.TakeTask());
        // Returns early when the upload has already ended, as for the refused header; the hook is
        // then left out. The result is not needed because the handle is asked next.
        harness.RunUntil([&] { return !handle.IsRunning(); }, 0.3);
        const auto writesThen = UploadWrites().size();
        if (handle.IsRunning()) c.during(*engine, cancel);
        ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 2 * Train::UploadConfirmationTimeoutSeconds));
        const double took = engine::Time::realtimeAsDouble() - start;

        EXPECT_EQ(upload.Outcome(), c.outcome);
        EXPECT_LT(took, c.endsWithin);
        EXPECT_EQ(UploadWrites().size() == packets, c.allPacketsWritten) << UploadWrites().size();
        if (!c.allPacketsWritten) {
            EXPECT_LE(UploadWrites().size(), writesThen + 1);
        }
        // The finished callback fires for a time-out as well, since all packets went out; refusal,
        // cancelling and a lost link leave it out, even when the refusal comes after the last
        // packet.
        EXPECT_EQ(report.finished, c.outcome == UploadOutcome::Confirmed || c.outcome == UploadOutcome::TimedOut);
        // Nothing that arrives later changes the outcome or writes anything.
        harness.RunFor(1.0);
        const auto writesAtEnd = UploadWrites().size();
        // A success answer that comes after the end must not turn a refused, cancelled, lost or
        // timed-out upload into a confirmed one.
        engine->NotifyRaw(Frame(TavoMessageIdentifier::ChangeSoundResponse, {0}));
        harness.RunFor(1.0);
        EXPECT_EQ(UploadWrites().size(), writesAtEnd);
        EXPECT_EQ(upload.Outcome(), c.outcome);
    }
}

TEST_F(TrainUploadTest, UploadsOnOneTrainTakeTurns)
{
    Connect();
    common::LogCapture log;
    auto stream = Stream(300);
    const auto packets = TavoMessageBuilder::CreateRecordingChunkMessages(stream, SoundID::TrainRecord).size();
    auto first = Upload(stream);
    auto silence = train->SendSilence();
    auto firstHandle = Start(first.TakeTask());
    auto silenceHandle = Start(silence.TakeTask());
    ASSERT_TRUE(harness.RunUntil([&] { return !silenceHandle.IsRunning(); }, 5.0));

    EXPECT_EQ(first.Outcome(), UploadOutcome::Confirmed);
    EXPECT_EQ(silence.Outcome(), UploadOutcome::Confirmed);
    const auto writes = UploadWrites();
    // Starts at the second write to pass over the first upload's header. The next header must sit
    // right at the index that equals the first upload's write count: a smaller index would mean
    // the uploads were mixed.
    const auto secondHeader = std::find_if(writes.begin() + 1, writes.end(), [](const ReceivedWrite& w) {
        return w.kind == ReceivedWrite::Kind::UploadHeader;
    });
    ASSERT_NE(secondHeader, writes.end());
    EXPECT_EQ(static_cast<std::size_t>(secondHeader - writes.begin()), packets);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "abandoned"));
    EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord)), nullptr);
    EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack)), nullptr);
}

TEST_F(TrainUploadTest, UploadStoppedFromOutsideWritesNothingMoreAndGivesUpItsTurn)
{
    Connect();
    auto first = Upload(Stream(500));
    auto firstHandle = Start(first.TakeTask());
    auto silence = train->SendSilence();
    auto silenceHandle = Start(silence.TakeTask());
    harness.RunFor(0.3);
    // Stopping the task from outside differs from cancelling through the token: no outcome is
    // recorded and the finished callback does not run, but the turn must be passed on or the
    // waiting silence would hang.
    firstHandle.Stop();
    // Baseline for the count below, where 7 is the complete silence: a header and six packets for
    // its 95 bytes.
    const auto firstWrites = UploadWrites().size();
    ASSERT_TRUE(harness.RunUntil([&] { return !silenceHandle.IsRunning(); }, 3.0));

    EXPECT_EQ(first.Outcome(), std::nullopt);
    EXPECT_FALSE(report.finished);
    // The engine gives up the unfinished upload, with a failure answer, when the next one begins.
    EXPECT_EQ(silence.Outcome(), UploadOutcome::Confirmed);
    // One packet written just before the stop may still have been on its way.
    EXPECT_LE(UploadWrites().size(), firstWrites + 1 + 7);
    EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack)), nullptr);
}

TEST_F(TrainUploadTest, UploadWaitingForItsTurnEndsWhenTheLinkDrops)
{
    Connect();
    auto first = Upload(Stream(500));
    auto silence = train->SendSilence();
    auto firstHandle = Start(first.TakeTask());
    auto silenceHandle = Start(silence.TakeTask());
    harness.RunFor(0.3);
    // At 0.3 s the first upload is still writing and the silence has not begun, so the drop hits
    // one running and one waiting upload. Both must end as LinkLost within a second, and the
    // silence must not have been stored.
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return !silenceHandle.IsRunning() && !firstHandle.IsRunning(); }, 1.0));
    EXPECT_EQ(first.Outcome(), UploadOutcome::LinkLost);
    EXPECT_EQ(silence.Outcome(), UploadOutcome::LinkLost);
    EXPECT_EQ(engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack)), nullptr);
}

TEST_F(TrainUploadTest, AnEngineThatAnswersLateWithinTheTimeOutHasItsUploadConfirmed)
{
    // 3 s is the simulator panel's late answer; 10 s the longest a message batch waits.
    for (const double delay : {3.0, 10.0, Train::UploadConfirmationTimeoutSeconds - 2.0}) {
        SCOPED_TRACE(delay);
        Connect();
        engine->faults.answerDelaySeconds = delay;
        auto upload = Upload(Stream(100));
        ASSERT_TRUE(RunToEnd(upload.TakeTask(), delay + 5.0));
        EXPECT_EQ(upload.Outcome(), UploadOutcome::Confirmed);
        EXPECT_TRUE(report.finished);
        EXPECT_NE(engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord)), nullptr);
    }
    // Keeps the upload's time-out at least 5 s above that of a message batch, so an answer still
    // in time for a batch is in time for an upload.
    EXPECT_GE(Train::UploadConfirmationTimeoutSeconds, MessageEntryExecutor::ResponseTimeoutSeconds + 5.0);
}

// One order of a sound change and an upload. Both are answered with the same message type, so the
// train has to tell whose answer arrived.
struct EarlierAnswerCase {
    const char* what;
    /// Seconds into the upload at which a sound change is written; below 0, before it starts.
    double soundChangeAt;
    bool engineStores;
    UploadOutcome outcome;
};

TEST_F(TrainUploadTest, AnAnswerToAnEarlierSoundChangeNeverConfirmsAnUpload)
{
    // Longer than the second or so the packets need, so that the answers overlap with the waiting.
    // A sound change at 0.3 s is answered at about 2.8 s, when the upload has sent its last packet
    // and awaits its own answer at about 3.5 s; that first success must not confirm it.
    constexpr double delay = 2.5;
    const EarlierAnswerCase cases[] = {
        {"a sound change just before, the engine refuses the upload", -1, false, UploadOutcome::Refused},
        {"a sound change during the upload, the engine refuses it", 0.3, false, UploadOutcome::Refused},
        {"a sound change just before, the engine stores the upload", -1, true, UploadOutcome::Confirmed},
        {"a sound change during the upload, the engine stores it", 0.3, true, UploadOutcome::Confirmed},
    };
    const auto soundChange =
        TavoMessageBuilder::CreateChangeSoundRequestMessages(SoundTarget::Horn, TavoCommandMessage::SoundSkin::Skin2)
            .front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Connect();
        engine->faults.answerDelaySeconds = delay;
        // Packets 0.03 s apart where the engine wants 0.05 s: it refuses the upload at its end.
        if (!c.engineStores) engine->faults.minimumPacketGapSeconds = 0.05;
        common::LogCapture log;
        const double start = engine::Time::realtimeAsDouble();
        if (c.soundChangeAt < 0) train->ExecuteMessage(soundChange);
        auto upload = Upload(Stream(500));
        auto handle = Start(upload.TakeTask());
        if (c.soundChangeAt >= 0) {
            harness.RunFor(c.soundChangeAt);
            train->ExecuteMessage(soundChange);
        }
        ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 3 * delay + 5.0));

        EXPECT_EQ(upload.Outcome(), c.outcome);
        EXPECT_EQ(engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord)) != nullptr, c.engineStores);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Engine refused"), !c.engineStores);
        const auto writes = UploadWrites();
        ASSERT_FALSE(writes.empty());
        // An upload asked for after a sound change starts once the sound change is answered.
        if (c.soundChangeAt < 0) {
            EXPECT_GE(writes.front().realTime - start, delay);
        } else {
            EXPECT_LT(writes.front().realTime - start, 0.1);
        }
    }
}

TEST_F(TrainUploadTest, AnUploadWhosePacketIsNeverReportedWrittenEndsTimedOut)
{
    Connect();
    // Far longer than the time-out, so the report that the header was written does not come within
    // the test. The engine has received the header all the same.
    radio->writeConfirmationSeconds = 1000;
    auto upload = Upload(Stream(100));
    auto handle = Start(upload.TakeTask());
    // Here the time-out runs from the unreported write near the start, not from the last packet:
    // the upload is still running 0.5 s before the limit and has ended within 0.5 s after it.
    harness.RunFor(Train::UploadConfirmationTimeoutSeconds - 0.5);
    EXPECT_TRUE(handle.IsRunning());
    ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 1.0));
    EXPECT_EQ(upload.Outcome(), UploadOutcome::TimedOut);
    EXPECT_FALSE(report.finished);
    // Nothing after the header that was never reported written.
    EXPECT_EQ(UploadWrites().size(), 1u);
}

TEST_F(TrainUploadTest, ASoundChangeAnsweredDuringAnUploadsClosingPauseHoldsNoLaterUploadBack)
{
    Connect();
    const auto soundChange =
        TavoMessageBuilder::CreateChangeSoundRequestMessages(SoundTarget::Horn, TavoCommandMessage::SoundSkin::Skin2)
            .front();
    auto first = Upload(Stream(100));
    auto firstHandle = Start(first.TakeTask());
    // The engine has answered the end packet; the upload still waits out its closing pause.
    ASSERT_TRUE(harness.RunUntil([&] { return engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord)); }, 2.0));
    harness.RunFrames(3);
    ASSERT_TRUE(firstHandle.IsRunning());
    // Its answer arrives while the upload has nothing left to wait for. If it were not noted as
    // answered, the next upload would hold back its header for a sound change long since done.
    train->ExecuteMessage(soundChange);
    ASSERT_TRUE(harness.RunUntil([&] { return !firstHandle.IsRunning(); }, 2.0));
    EXPECT_EQ(first.Outcome(), UploadOutcome::Confirmed);

    const auto writesBefore = UploadWrites().size();
    const double start = engine::Time::realtimeAsDouble();
    auto second = train->SendSilence();
    ASSERT_TRUE(RunToEnd(second.TakeTask(), 3.0));
    EXPECT_EQ(second.Outcome(), UploadOutcome::Confirmed);
    ASSERT_GT(UploadWrites().size(), writesBefore);
    EXPECT_LT(UploadWrites()[writesBefore].realTime - start, 0.1);
}
}  // namespace
