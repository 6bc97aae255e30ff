#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "LinkTestBed.h"
#include "toytrain/link/Train.h"
#include "toytrain/protocol/EnumNames.h"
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
    std::vector<SoundTarget> targets;
    const auto& tags = Train::TagBundles().at(bundle);
    for (const auto& entry : protocol::EnumNames<SoundTarget>::Entries()) {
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
                return w.kind == ReceivedWrite::Kind::Command && w.bytes.size() > 2 &&
                       w.bytes[2] == static_cast<std::uint8_t>(identifier);
            }));
    }

    /// The task on the app-wide runner, started now.
    engine::TaskHandle Start(engine::Task task) { return engine::AsyncManager::Instance()->StartTask(std::move(task)); }

    std::shared_ptr<sim::SimulatedTrainEngine> engine;
};

TEST_F(TrainTest, ProbeEnablesExactlyTheBundlesTheEngineHasContentFor)
{
    for (const std::set<int>& bundles : {std::set<int>{1, 2}, std::set<int>{}, std::set<int>{1, 2, 3, 4, 5},
                                        std::set<int>{3, 5}}) {
        SCOPED_TRACE(::testing::PrintToString(bundles));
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
    harness.RunFor(0.9);
    EXPECT_EQ(WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest), 0u);
    ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, 5.0));

    std::vector<std::string> waited;
    for (const auto& line : log.Lines()) {
        if (line.starts_with("Waited ") && line.find("hasActions") != std::string::npos) waited.push_back(line);
    }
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
    ASSERT_TRUE(harness.RunUntil([&] { return WritesWithIdentifier(TavoMessageIdentifier::TagConfigureRequest) > 0; }, 2.0));
    common::LogCapture log;
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return train->Initialized(); }, Train::TagProbeRepeatSeconds + 0.5));
    EXPECT_FALSE(train->IsConnected());
    EXPECT_EQ(log.Count("Aborted CheckPortalActionsForTag() because train is not connected anymore"), 5u);
    for (const auto target : AccessoryTargets()) EXPECT_FALSE(train->HasSoundsFor(target)) << ToString(target);
}

TEST(TrainResponses, EachRequestAndItsResponseWaitForTheResponse)
{
    using Id = TavoMessageIdentifier;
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

TEST_F(TrainTest, TagChangeTooShortToSummariseIsLoggedAndNotDelivered)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    int delivered = 0;
    train->MessageReceived.Add(this, [&](const TavoCommandMessage&) { ++delivered; });
    common::LogCapture log;
    engine->NotifyRaw(Frame(TavoMessageIdentifier::DetectTagChangeStepNotify, {0x03}));
    harness.RunFrames(2);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);

    engine->PassTag(sim::SimulatedTrainEngine::TagChange::StopTag);
    harness.RunFrames(2);
    EXPECT_EQ(delivered, 1);
}

TEST_F(TrainTest, FactoryResetAnswerEmptiesTheEnabledTagsEvenWhenItReportsFailure)
{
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
    ASSERT_TRUE(RunToEnd(train->UpdatePortalActions(SoundTarget::DepotWash), 2.0));
    const auto tag = static_cast<std::uint8_t>(TavoCommandMessage::TagID::DepotWash);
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

TEST_F(TrainTest, SoundIsUploadedIntoItsSlotAndTheWaitEndsWithTheConfirmation)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    std::vector<float> progress;
    bool started = false;
    bool finished = false;
    const auto stream = Stream(100);
    ASSERT_TRUE(RunToEnd(train->SendAudio(SoundID::TrainRecord, stream, [&] { started = true; },
                                          [&](float p) { progress.push_back(p); }, [&] { finished = true; }, {}),
                         5.0));
    // The engine confirms on the end packet; the upload itself ends after its closing pause.
    EXPECT_FALSE(finished);
    harness.RunFor(1.0);
    EXPECT_TRUE(started);
    EXPECT_TRUE(finished);
    EXPECT_EQ(progress.size(), 8u);
    const auto* stored = engine->SlotContent(static_cast<std::uint8_t>(SoundID::TrainRecord));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->size(), stream.size());
    EXPECT_EQ(Bytes(stored->begin() + 4, stored->begin() + 8), Hex("64 00 00 00"));
    EXPECT_EQ(Bytes(stored->begin() + 12, stored->end() - 2), Bytes(stream.begin() + 12, stream.end() - 2));
}

TEST_F(TrainTest, SilenceGoesIntoItsOwnSlot)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    ASSERT_TRUE(RunToEnd(train->SendSilence(), 5.0));
    const auto* stored = engine->SlotContent(static_cast<std::uint8_t>(SoundID::SilenceHack));
    ASSERT_NE(stored, nullptr);
    Bytes expected(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    expected[4] = 0x53;
    expected[93] = expected[94] = 0xFF;
    EXPECT_EQ(*stored, expected);
}

TEST_F(TrainTest, CancellingAnUploadStopsThePacketsButNotTheWaitForTheEngine)
{
    AddEngine();
    const auto train = ConnectInitializedTrain();
    ASSERT_TRUE(train);
    std::stop_source cancel;
    bool finished = false;
    auto handle = Start(train->SendAudio(SoundID::TrainRecord, Stream(500), nullptr, nullptr, [&] { finished = true; },
                                         cancel.get_token()));
    harness.RunFor(0.3);
    cancel.request_stop();
    harness.RunFor(0.1);
    const auto writes = engine->ReceivedWrites().size();
    harness.RunFor(3.0);
    EXPECT_EQ(engine->ReceivedWrites().size(), writes);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(handle.IsRunning());

    engine->NotifyRaw(Frame(TavoMessageIdentifier::ChangeSoundResponse, {0x00}));
    EXPECT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 0.5));
}

TEST_F(TrainTest, UploadAndItsWaitEndOnceTheLinkIsLost)
{
    struct Case {
        const char* what;
        double confirmationSeconds;
    };
    for (const auto& c : {Case{"while data packets go out", 0}, Case{"while the header awaits its confirmation", 60}}) {
        SCOPED_TRACE(c.what);
        engine::testing::Harness fresh;
        radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        AddEngine();
        const auto train = ConnectInitializedTrain();
        ASSERT_TRUE(train);
        radio->writeConfirmationSeconds = c.confirmationSeconds;
        bool finished = false;
        auto handle = Start(train->SendAudio(SoundID::TrainRecord, Stream(2000), nullptr, nullptr,
                                             [&] { finished = true; }, {}));
        harness.RunFor(1.0);
        ASSERT_TRUE(handle.IsRunning());
        common::LogCapture log;
        engine->DropLink();
        ASSERT_TRUE(harness.RunUntil([&] { return !train->IsConnected(); }, 0.5));
        const auto droppedWhileDisconnecting = log.Count("Virtual radio dropped a write");
        harness.RunFrames(1);
        EXPECT_FALSE(handle.IsRunning());
        harness.RunFor(1.0);
        EXPECT_FALSE(finished);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted sending audio because train is not connected anymore"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Aborted Train.WaitForResponse for ChangeSoundResponse because train is not connected anymore"));
        // Nothing more is written once the train knows the link is gone.
        EXPECT_EQ(log.Count("Virtual radio dropped a write"), droppedWhileDisconnecting);
    }
}
}  // namespace
