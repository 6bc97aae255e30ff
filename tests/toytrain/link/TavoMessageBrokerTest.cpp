/*
 * Checks how the broker turns notifications into whole frames and how it writes single messages
 * and paced uploads. The fixture connects to a simulated engine without scan or train, then places
 * a broker on a writer and a reader for it; frames published by the broker are collected as raw
 * bytes. What was sent is read back from the engine's list of received writes, with time and write
 * mode. Uploads are tasks that run only while the harness advances time, so tests can cancel them,
 * or destroy the broker, between two packets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/Time.h"
#include "LinkTestBed.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using namespace toytrain::link;
using common::Bytes;
using link::testing::Hex;
using link::testing::LinkTest;
using protocol::TavoAudioChunkMessage;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using sim::ReceivedWrite;

namespace {
using Kind = TavoMessageBroker::MessageKind;

/// The pause after the end packet, less what summing frame deltas may lose.
constexpr double EndPause = TavoMessageBroker::WaitForAllPreviousMessagesToArriveDuration - 1e-6;

class BrokerTest : public LinkTest {
protected:
    // The order matters: the engine must be connected before the broker is built, as the broker's
    // reader and writer address that connection.
    void SetUp() override
    {
        engine = radio->AddEngine();
        ConnectDirectly(*engine);
        NewBroker();
    }

    /// A broker with empty queues, subscribed and ready to receive.
    void NewBroker()
    {
        // Emptied so that a table case starts with no frames from the one before. The broker is
        // replaced for the same reason, since bytes left in its queue would run into the next
        // case.
        published.clear();
        broker = std::make_unique<TavoMessageBroker>(WriterFor(*engine), ReaderFor(*engine),
                                                     [this](const TavoCommandMessage& m) {
                                                         published.push_back(m.RawBytes());
                                                     });
        // Time for the subscription to take effect; a notification sent earlier could be missed.
        harness.RunFor(0.2);
    }

    // Two frames let the notification travel and the broker work through it before the caller
    // looks at the result.
    void Notify(const std::string& hex)
    {
        engine->NotifyRaw(Hex(hex));
        harness.RunFrames(2);
    }

    /// The packets of a sound upload of `stream`.
    static std::vector<TavoAudioChunkMessage> Packets(Bytes stream)
    {
        // The stream is a copy, so a caller can still compare its own bytes with what the engine
        // stored.
        return TavoMessageBuilder::CreateRecordingChunkMessages(stream, TavoCommandMessage::SoundID::StopRecord);
    }

    // Leaves out plain commands and dropped writes but keeps refused packets, which one test looks
    // for. The pointers lead into the engine's own list, so tests call this again after letting
    // more time pass.
    std::vector<const ReceivedWrite*> UploadWrites() const
    {
        std::vector<const ReceivedWrite*> writes;
        for (const auto& w : engine->ReceivedWrites()) {
            if (w.kind != ReceivedWrite::Kind::Command && w.kind != ReceivedWrite::Kind::Dropped) writes.push_back(&w);
        }
        return writes;
    }

    std::shared_ptr<sim::SimulatedTrainEngine> engine;
    std::unique_ptr<TavoMessageBroker> broker;
    std::vector<Bytes> published;
};

/// One notification, and the frames published and errors logged since the case began, once it
/// was received.
struct Step {
    const char* notification;
    std::vector<const char*> published;
    std::vector<const char*> errors;
};

// Steps run in order on one broker, so bytes left over from a step are still queued for the next.
struct ReassemblyCase {
    const char* what;
    std::vector<Step> steps;
};

// A frame is AA, a length, that many bytes and a checksum, which brings the sum of everything
// after AA to a multiple of 256. For AA 02 80 02 7C: 02 + 80 + 02 = 84, and 84 + 7C = 100 in hex.
// In the corrupt case 02 + 02 + 3A = 3E calls for C2, or 194, but C3, or 195, arrived. The value
// AA starts a frame only where a frame can begin, so a checksum of 170 is left alone.
TEST_F(BrokerTest, NotificationsAreReassembledIntoEveryCompleteFrame)
{
    const char* key = "AA 02 80 02 7C";
    const char* otherKey = "AA 02 80 01 7D";
    const std::vector<ReassemblyCase> cases = {
        {"one frame", {{key, {key}, {}}}},
        {"two frames in one notification", {{"AA 02 80 02 7C AA 02 80 01 7D", {key, otherKey}, {}}}},
        {"a frame split over two notifications", {{"AA 02", {}, {}}, {"80 02 7C", {key}, {}}}},
        {"leading garbage", {{"05 AA 02 80 02 7C", {key}, {}}}},
        {"three bytes on an empty queue are kept, then discarded before a frame",
         {{"05 06 07", {}, {}}, {key, {key}, {}}}},
        {"a lone byte waits for its length byte", {{"AA", {}, {}}, {"02", {}, {}}, {"80 02 7C", {key}, {}}}},
        {"garbage in front of a split frame",
         {{"05 06", {}, {}}, {"AA 02 80", {}, {}}, {"02 7C", {key}, {}}}},
        {"length 255 is dropped and the next frame published",
         {{"AA FF", {}, {"Not enough bytes to parse message"}}, {key, {key}, {"Not enough bytes to parse message"}}}},
        {"a corrupt frame is dropped and the next one published",
         {{"AA 02 02 3A C3 AA 02 80 02 7C", {key}, {"Checksum not valid:194 != 195"}}}},
        {"a checksum of 170 is no start byte", {{"AA 02 D4 00 2A AA 02 54 00 AA", {"AA 02 D4 00 2A", "AA 02 54 00 AA"}, {}}}},
        {"a frame and the start of the next", {{"AA 02 80 02 7C AA 02 80", {key}, {}}, {"01 7D", {key, otherKey}, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewBroker();
        // Created after the new broker, so the error list holds only what the case's own
        // notifications cause.
        common::LogCapture log;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.notification);
            Notify(step.notification);
            std::vector<Bytes> expected;
            for (const char* frame : step.published) expected.push_back(Hex(frame));
            // The whole list since the start of the case is compared, so a frame published twice
            // or too early fails as well.
            EXPECT_EQ(published, expected);
            std::vector<std::string> errors(step.errors.begin(), step.errors.end());
            EXPECT_EQ(log.Lines(common::LogLevel::Error), errors);
        }
    }
}

// The first real AA is read as the length 170, so the broker waits for 170 bytes and a checksum.
// Over the length byte and those bytes the sum is 35 times 170, or 5950, which leaves 62 modulo
// 256 and calls for 194. The byte in the checksum's place is the 02 of a later frame, hence "194
// != 2". Only the stray byte is then given up, and all 36 frames are read from the bytes behind
// it.
TEST_F(BrokerTest, StrayStartByteIsDroppedAloneAndCostsNoFrameBehindIt)
{
    // 36 frames are more than the 171 bytes the stray byte's false length asks for.
    const Bytes key = Hex("AA 02 80 02 7C");
    for (const bool oneNotification : {false, true}) {
        SCOPED_TRACE(oneNotification ? "frames in one notification" : "a notification per frame");
        NewBroker();
        common::LogCapture log;
        Notify("AA");
        Bytes frames;
        for (int i = 0; i < 36; ++i) {
            if (oneNotification) {
                frames.insert(frames.end(), key.begin(), key.end());
            } else {
                engine->NotifyRaw(key);
                harness.RunFrames(2);
            }
        }
        if (oneNotification) {
            engine->NotifyRaw(frames);
            harness.RunFrames(2);
        }
        EXPECT_EQ(published, std::vector<Bytes>(36, key));
        EXPECT_EQ(log.Lines(common::LogLevel::Error), std::vector<std::string>{"Checksum not valid:194 != 2"});
    }
}

TEST_F(BrokerTest, EngineAnswersArriveWhateverWayTheNotificationsAreCut)
{
    struct FaultCase {
        const char* what;
        int split;
        bool join;
        const char* garbage;
    };
    const std::vector<FaultCase> cases = {
        {"whole", 1, false, ""},
        {"split in three", 3, false, ""},
        {"split byte by byte", 16, false, ""},
        {"joined in pairs", 1, true, ""},
        {"behind garbage", 1, false, "01 02 03"},
        {"joined, split and behind garbage", 4, true, "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine keeps its faults from case to case, so all three are set every time.
        engine->faults.splitNotificationsInto = c.split;
        engine->faults.joinNotificationPairs = c.join;
        engine->faults.garbagePrefix = Hex(c.garbage);
        NewBroker();
        common::LogCapture log;
        // Two requests give two answers, which is what the joining fault needs to make a pair.
        // Whatever the cut, both frames must come out whole and in order.
        broker->WriteMessage(TavoMessageBuilder::CreateTrainStatusRequestMessage());
        broker->WriteMessage(TavoMessageBuilder::CreateFirmwareRequest());
        harness.RunFor(0.2);
        EXPECT_EQ(published, (std::vector<Bytes>{Hex("AA 02 D1 00 2D"), Hex("AA 04 D4 02 01 07 1E")}));
        EXPECT_TRUE(log.Lines(common::LogLevel::Error).empty());
    }
}

TEST_F(BrokerTest, MessagesAreWrittenInOrderWithTheWriteModeTheyAskFor)
{
    common::LogCapture log;
    broker->WriteMessage(TavoMessageBuilder::CreateSetLightColorMessage(TavoCommandMessage::LightState::Red));
    auto unacknowledged = TavoMessageBuilder::CreateRemoteControlMessage(TavoCommandMessage::RemoteControlDirection::Forward,
                                                                         TavoCommandMessage::RemoteControlSpeed::Speed3);
    // A message asks for a response by default, as the first write shows. The mode has to be
    // changed before the message is handed to the broker.
    unacknowledged.WithResponseFromBluetoothLayer(false);
    broker->WriteMessage(unacknowledged);
    harness.RunFrames(3);

    const auto& writes = engine->ReceivedWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].bytes, Hex("AA 02 02 3A C2"));
    EXPECT_TRUE(writes[0].withResponse);
    EXPECT_EQ(writes[1].bytes, Hex("AA 02 01 03 FA"));
    EXPECT_FALSE(writes[1].withResponse);
    // The engine acted on both writes: 3A and 03 are the fourth bytes of the two frames.
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(engine->Speed(), 3);
    EXPECT_TRUE(log.Contains("Sending to Train: AA-02-02-3A-C2"));
    EXPECT_TRUE(log.Contains("Sending to Train: AA-02-01-03-FA"));
}

// Arguments are the packet's index and the number of packets. The test for the last index comes
// first, so packet 0 of 1 is an end packet and gets the end packet's treatment.
TEST(TavoMessageBrokerKinds, LastPacketIsTheEndEvenWhenItIsAlsoTheFirst)
{
    EXPECT_EQ(TavoMessageBroker::DetermineMessageKind(0, 1), Kind::PayloadEnd);
    EXPECT_EQ(TavoMessageBroker::DetermineMessageKind(0, 3), Kind::Header);
    EXPECT_EQ(TavoMessageBroker::DetermineMessageKind(1, 3), Kind::Payload);
    EXPECT_EQ(TavoMessageBroker::DetermineMessageKind(2, 3), Kind::PayloadEnd);
}

/// What an upload told its caller, with the game time of each call.
struct UploadReport {
    // Game time is never negative, so -1 marks a call that did not come.
    double startedAt = -1;
    std::vector<float> progress;
    double finishedAt = -1;
};

// The callbacks hold a reference to the report, which must outlive the task. A default token can
// never ask for a stop, so such an upload ends by finishing or by losing its broker.
engine::Task Upload(TavoMessageBroker& broker, std::vector<TavoAudioChunkMessage> packets, UploadReport& report,
                    std::stop_token token = {})
{
    return broker.SendScheduledTavoMessages(
        std::move(packets), [&report] { report.startedAt = engine::Time::timeAsDouble(); },
        [&report](float p) { report.progress.push_back(p); },
        [&report] { report.finishedAt = engine::Time::timeAsDouble(); }, std::move(token));
}

TEST_F(BrokerTest, UploadWritesFirstAndLastPacketsWithResponseAndReportsProgress)
{
    Bytes stream(32);
    // All bytes differ, so one that is moved or lost shows in the stored content.
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i + 1);
    UploadReport report;
    ASSERT_TRUE(RunToEnd(Upload(*broker, Packets(stream), report), 5.0));

    const auto writes = UploadWrites();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]->kind, ReceivedWrite::Kind::UploadHeader);
    EXPECT_TRUE(writes[0]->withResponse);
    EXPECT_FALSE(writes[1]->withResponse);
    EXPECT_TRUE(writes[2]->withResponse);
    // Each value is the packet's index divided by the count, here 0/3, 1/3 and 2/3. It never
    // reaches 1; the end is told by the finished callback alone.
    EXPECT_EQ(report.progress, (std::vector<float>{0.0F, 1.0F / 3.0F, 2.0F / 3.0F}));
    EXPECT_GE(report.startedAt, 0);
    // The end packet arrives one frame after it was written, and the pause starts at the write.
    EXPECT_GE(report.finishedAt, writes[2]->gameTime - harness.FrameSeconds() + EndPause);

    // Built from the sent stream with just the expected changes, so a change in any other byte
    // fails. The stored copy differs in bytes 4 to 7 and in the last two.
    Bytes stored = stream;
    stored[4] = 20;
    stored[5] = stored[6] = stored[7] = 0;
    stored[30] = stored[31] = 0xFF;
    ASSERT_NE(engine->SlotContent(129), nullptr);
    EXPECT_EQ(*engine->SlotContent(129), stored);
    EXPECT_EQ(published, (std::vector<Bytes>{Hex("AA 02 D6 00 28")}));
}

// Header and end fall together here. The packet is written with a response, the progress is 0/1
// and the closing pause still applies.
TEST_F(BrokerTest, SinglePacketUploadIsAnEndPacketWithItsPauseAndConfirmation)
{
    UploadReport report;
    ASSERT_TRUE(RunToEnd(Upload(*broker, {TavoAudioChunkMessage(Hex("01 02 03"))}, report), 5.0));
    ASSERT_EQ(engine->ReceivedWrites().size(), 1u);
    EXPECT_TRUE(engine->ReceivedWrites()[0].withResponse);
    EXPECT_EQ(report.progress, (std::vector<float>{0.0F}));
    EXPECT_GE(report.finishedAt, report.startedAt + EndPause);
}

TEST_F(BrokerTest, DataPacketsAreSpacedBySmallPausesAtEveryFrameRate)
{
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 120, 1.0 / 240}) {
        SCOPED_TRACE(frame);
        harness.SetFrameSeconds(frame);
        // The engine keeps the writes of earlier rounds, so this round's seven packets are counted
        // from here.
        const auto before = UploadWrites().size();
        UploadReport report;
        const Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
        ASSERT_TRUE(RunToEnd(Upload(*broker, Packets(silence), report), 5.0));
        const auto writes = UploadWrites();
        ASSERT_EQ(writes.size() - before, 7u);
        // Starts with the gap between packets 1 and 2, leaving out the one after the header.
        // Pauses are waited out in whole frames, so the gap may be longer than the pause at a low
        // frame rate but never shorter.
        for (std::size_t i = before + 2; i < writes.size(); ++i) {
            EXPECT_GE(writes[i]->gameTime - writes[i - 1]->gameTime,
                      TavoMessageBroker::SmallPauseBetweenMessagesDuration - 1e-9)
                << "packet " << i - before;
        }
    }
}

TEST_F(BrokerTest, EngineThatRefusesPacketsCloserThanTheSmallPauseStoresTheUpload)
{
    // Set to exactly the broker's pause, so a single packet sent early would be refused and the
    // upload not stored whole.
    engine->faults.minimumPacketGapSeconds = TavoMessageBroker::SmallPauseBetweenMessagesDuration;
    UploadReport report;
    Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    ASSERT_TRUE(RunToEnd(Upload(*broker, Packets(silence), report), 5.0));
    for (const auto* write : UploadWrites()) EXPECT_NE(write->kind, ReceivedWrite::Kind::RefusedPacket);
    ASSERT_NE(engine->SlotContent(129), nullptr);
    EXPECT_EQ(engine->SlotContent(129)->size(), silence.size());
    EXPECT_EQ(published, (std::vector<Bytes>{Hex("AA 02 D6 00 28")}));
}

TEST_F(BrokerTest, CancelledUploadWritesNothingMoreAndDoesNotFinish)
{
    std::stop_source cancel;
    UploadReport report;
    common::LogCapture log;
    const Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    // Started in the background and not run to its end, so the test can step in between packets.
    auto handle = engine::AsyncManager::Instance()->StartTask(Upload(*broker, Packets(silence), report, cancel.get_token()));
    ASSERT_TRUE(harness.RunUntil([&] { return UploadWrites().size() == 3; }, 2.0));
    cancel.request_stop();
    ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 1.0));
    // Time enough for further packets, had the task gone on.
    harness.RunFor(1.0);

    EXPECT_EQ(UploadWrites().size(), 3u);
    EXPECT_EQ(report.finishedAt, -1);
    // The third packet was written, but the stop came before its progress was reported.
    EXPECT_EQ(report.progress.size(), 2u);
    // A cancelled task ends with an exception that is logged, and without the finished callback.
    EXPECT_TRUE(log.Contains(common::LogLevel::Exception, "The operation was canceled."));
}

TEST_F(BrokerTest, CancellingWhileWaitingForTheHeaderConfirmationEndsTheUpload)
{
    // The header is written with a response and the upload waits for it. At ten seconds that wait
    // is still going on when the stop comes, and it must end within two frames and not run to its
    // end.
    radio->writeConfirmationSeconds = 10;
    std::stop_source cancel;
    UploadReport report;
    const Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    auto handle = engine::AsyncManager::Instance()->StartTask(Upload(*broker, Packets(silence), report, cancel.get_token()));
    harness.RunFor(1.0);
    ASSERT_TRUE(handle.IsRunning());
    cancel.request_stop();
    harness.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(UploadWrites().size(), 1u);
    // The header's progress is reported only after its confirmation, so there is none yet.
    EXPECT_TRUE(report.progress.empty());
}

TEST_F(BrokerTest, EndPacketIsReportedWrittenBeforeItsPause)
{
    double endWrittenAt = -1;
    UploadReport report;
    const Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    // Start and progress callbacks may be null. The last argument is called when the end packet
    // has been written, ahead of the pause that the finished callback waits for.
    ASSERT_TRUE(RunToEnd(broker->SendScheduledTavoMessages(
                             Packets(silence), nullptr, nullptr,
                             [&report] { report.finishedAt = engine::Time::timeAsDouble(); }, {},
                             [&] {
                                 endWrittenAt = engine::Time::timeAsDouble();
                                 // Written does not mean arrived: the engine has not stored
                                 // anything at this moment.
                                 EXPECT_EQ(engine->SlotContent(129), nullptr);
                             }),
                         5.0));
    EXPECT_GE(endWrittenAt, 0);
    EXPECT_GE(report.finishedAt, endWrittenAt + EndPause);
}

// The task is not owned by the broker and may run on after it. It has to notice the loss before
// the next packet, and ends with a warning where a cancelled upload ends with an exception.
TEST_F(BrokerTest, UploadThatOutlivesItsBrokerWritesNothingMoreAndDoesNotFinish)
{
    UploadReport report;
    const Bytes silence(Train::SILENCE_NUO.begin(), Train::SILENCE_NUO.end());
    auto handle = engine::AsyncManager::Instance()->StartTask(Upload(*broker, Packets(silence), report));
    ASSERT_TRUE(harness.RunUntil([&] { return UploadWrites().size() == 3; }, 2.0));
    common::LogCapture log;
    broker.reset();
    harness.RunFor(1.0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(UploadWrites().size(), 3u);
    EXPECT_EQ(report.finishedAt, -1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Aborted sending audio because train is not connected anymore"));
}

TEST_F(BrokerTest, ASubscriberThatEndsTheBrokerStopsThePublishingOfTheRestOfTheNotification)
{
    // A subscriber may drop the last reference to the train, and the broker with it.
    broker->MessageReceived.Add(this, [this](const TavoCommandMessage&) { broker.reset(); });
    // Three frames in one notification. The first is recorded by the callback given at
    // construction, then the added subscriber destroys the broker while it is still publishing.
    // From there on neither the queue nor any other member may be touched, so the other two frames
    // stay unpublished.
    engine->NotifyRaw(Hex("AA 02 80 02 7C AA 02 80 01 7D AA 02 80 00 7E"));
    harness.RunFrames(3);
    EXPECT_EQ(published, (std::vector<Bytes>{Hex("AA 02 80 02 7C")}));
    EXPECT_FALSE(broker);
}

// The engine stays connected and still notifies, so only the end of the subscription keeps the
// frame from the callback.
TEST_F(BrokerTest, NothingIsReceivedAfterTheBrokerIsGone)
{
    broker.reset();
    engine->NotifyRaw(Hex("AA 02 80 02 7C"));
    harness.RunFrames(3);
    EXPECT_TRUE(published.empty());
}
}  // namespace
