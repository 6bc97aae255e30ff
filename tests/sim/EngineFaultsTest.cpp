/*
 * Switches on one fault at a time in a simulated engine and checks what a connected central then
 * hears and what the engine still does. The faults are plain settings on the engine that take
 * effect from the next write or notification, so a test can turn them on and off in
 * mid-connection. Requests go out through the central, and the harness has to run frames before an
 * answer or a disconnection arrives.
 */
#include "sim/EngineFaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Log.h"
#include "sim/SimulatedTrainEngine.h"
#include "TestCentral.h"
#include "UploadSender.h"

using namespace toytrain;
using namespace toytrain::sim;
using namespace toytrain::sim::testing;
using common::Bytes;
using engine::testing::Harness;

namespace {
const Bytes StatusRequest = Hex("AA 02 51 00 AD");
const Bytes StatusAnswer = Hex("AA 02 D1 00 2D");
const Bytes TagRequest = Hex("AA 03 52 4D 00 5E");
const Bytes ForwardKey = Hex("AA 02 80 02 7C");
const Bytes StopKey = Hex("AA 02 80 01 7D");

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = radio.AddEngine();
        central.ConnectTo(harness, *engine);
    }

    std::vector<Bytes> Exchange(const Bytes& request) { return central.Exchange(harness, request); }

    Harness harness;
    // Declared before the central, whose initialiser needs it.
    VirtualRadio radio;
    std::shared_ptr<SimulatedTrainEngine> engine;
    TestCentral central{radio};
};
}  // namespace

TEST_F(FaultTest, DroppingTheLinkNowReportsADisconnectionInALaterFrame)
{
    engine->DropLink();
    EXPECT_FALSE(engine->IsConnected());
    // The engine counts as disconnected at once, but the central hears of it when frames run, so
    // code relying on its callback sees the link as up for a little longer.
    EXPECT_EQ(central.disconnects, 0);
    harness.RunFor(0.5);
    EXPECT_EQ(central.disconnects, 1);
    EXPECT_TRUE(Exchange(StatusRequest).empty());
    EXPECT_TRUE(engine->ReceivedWrites().empty());
}

TEST_F(FaultTest, DroppingTheLinkAfterNWritesHandlesTheNthAndLetsNoneAfterIt)
{
    // The second write still switches the light, and the link drops before the third, which would
    // have played sound 141. The setting clears itself afterwards, so a new connection would not
    // drop again after two writes.
    engine->faults.dropLinkAfterWrites = 2;
    central.Write(Hex("AA 02 01 03 FA"), false);
    central.Write(Hex("AA 02 02 3A C2"));
    central.Write(Hex("AA 02 0A 8D 67"));
    harness.RunFor(0.5);
    EXPECT_EQ(engine->ReceivedWrites().size(), 2u);
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_TRUE(central.written.empty());
    EXPECT_EQ(central.disconnects, 1);
    EXPECT_FALSE(engine->faults.dropLinkAfterWrites);
}

TEST_F(FaultTest, AnEngineThatStopsAnsweringStillDoesWhatItIsTold)
{
    engine->faults.answerNothing = true;
    EXPECT_TRUE(Exchange(StatusRequest).empty());
    EXPECT_TRUE(Exchange(Hex("AA 03 56 39 F1 7D")).empty());
    EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(0xF1));
    engine->faults.answerNothing = false;
    // Exactly one answer arrives: those withheld before were discarded, not saved up.
    EXPECT_EQ(Exchange(StatusRequest), std::vector<Bytes>{StatusAnswer});
}

TEST_F(FaultTest, AnswersWithheldForOneIdentifierLeaveTheOthersAnswered)
{
    // A fault may name the request (52) or its answer (D2); both silence the same exchange.
    for (std::uint8_t identifier : {0x52, 0xD2}) {
        engine->faults.unanswered = {identifier};
        EXPECT_TRUE(Exchange(TagRequest).empty()) << int(identifier);
        EXPECT_EQ(Exchange(StatusRequest), std::vector<Bytes>{StatusAnswer}) << int(identifier);
    }
}

TEST_F(FaultTest, AnswersComeAfterTheSetDelay)
{
    engine->faults.answerDelaySeconds = 1.5;
    central.notifications.clear();
    central.Write(StatusRequest);
    // Looks just before and just after the 1.5 s, at about 1.4 and 1.6 s, leaving room for the
    // frames the write itself takes.
    harness.RunFor(1.4);
    EXPECT_TRUE(central.notifications.empty());
    harness.RunFor(0.2);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{StatusAnswer});
}

TEST_F(FaultTest, ANotificationCanBeSplitAcrossSeveralCallbacks)
{
    struct Case {
        int parts;
        std::vector<Bytes> heard;
    };
    // Earlier parts take the extra bytes: five bytes in two parts give 3 and 2, in three parts 2,
    // 2 and 1. Asking for nine gives five parts of one byte, with no empty callbacks.
    for (const Case& c : {Case{2, {Hex("AA 02 80"), Hex("02 7C")}}, Case{3, {Hex("AA 02"), Hex("80 02"), Hex("7C")}},
                          Case{9, {Hex("AA"), Hex("02"), Hex("80"), Hex("02"), Hex("7C")}}}) {
        engine->faults.splitNotificationsInto = c.parts;
        central.notifications.clear();
        engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
        harness.RunFrames(2);
        EXPECT_EQ(central.notifications, c.heard) << c.parts;
    }
}

TEST_F(FaultTest, TwoFramesCanBeJoinedInOneNotificationAndALoneOneStillGoesOut)
{
    engine->faults.joinNotificationPairs = true;
    central.notifications.clear();
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    // Shorter than the join window, so the first frame is still held back for a partner.
    harness.RunFor(0.1);
    EXPECT_TRUE(central.notifications.empty());
    engine->PressKey(SimulatedTrainEngine::Key::StopKey);
    harness.RunFrames(1);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Hex("AA 02 80 02 7C AA 02 80 01 7D")});

    central.notifications.clear();
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    // Without a partner the frame goes out by itself once the window has passed.
    harness.RunFor(SimulatedTrainEngine::JoinWindowSeconds + 0.05);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{ForwardKey});
}

TEST_F(FaultTest, GarbageCanBePutInFrontOfEveryNotification)
{
    engine->faults.garbagePrefix = {0x05, 0x06};
    EXPECT_EQ(Exchange(StatusRequest), std::vector<Bytes>{Hex("05 06 AA 02 D1 00 2D")});
    // The engine's own record holds the frame as it was before the garbage was added.
    EXPECT_EQ(engine->SentFrames().back(), StatusAnswer);
}

TEST_F(FaultTest, ChecksumsCanBeCorrupted)
{
    engine->faults.corruptChecksums = true;
    // The corruption adds one to the last byte, 2D to 2E, and touches notifications the engine
    // sends unasked as well.
    EXPECT_EQ(Exchange(StatusRequest), std::vector<Bytes>{Hex("AA 02 D1 00 2E")});
    engine->PressKey(SimulatedTrainEngine::Key::StopKey);
    harness.RunFrames(1);
    EXPECT_EQ(central.notifications.back(), Hex("AA 02 80 01 7E"));
}

TEST_F(FaultTest, WithAMinimumGapAPacedUploadSucceedsAndATooFastOneFails)
{
    engine->faults.minimumPacketGapSeconds = 0.03;
    const auto packets = UploadPackets(Silence(), 215);

    central.notifications.clear();
    SendUpload(harness, central, packets, 0.03);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Hex("AA 02 D6 00 28")});
    ASSERT_NE(engine->SlotContent(215), nullptr);
    const auto& paced = engine->ReceivedWrites();
    // Starts at 2 because write 0 is the header packet; the gaps compared are those between pieces
    // of the stream.
    for (std::size_t i = 2; i < paced.size(); ++i) EXPECT_GE(paced[i].gameTime - paced[i - 1].gameTime, 0.03);

    // Empties slot 215, or the stream from the paced upload would still be there and hide the
    // failure of the fast one.
    central.Exchange(harness, Hex("AA 03 71 5A A5 8D"));
    common::LogCapture log;
    central.notifications.clear();
    const auto before = engine->ReceivedWrites().size();
    SendUpload(harness, central, packets, harness.FrameSeconds());
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Hex("AA 02 D6 01 27")});
    EXPECT_EQ(engine->SlotContent(215), nullptr);
    const auto& fast = engine->ReceivedWrites();
    const auto refused =
        std::count_if(fast.begin() + static_cast<std::ptrdiff_t>(before), fast.end(),
                      [](const ReceivedWrite& w) { return w.kind == ReceivedWrite::Kind::RefusedPacket; });
    EXPECT_EQ(refused, 5);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "refused upload packet"));
}

TEST_F(FaultTest, TheMinimumGapIsMeasuredInGameTime)
{
    // Long frames cap game time at a third of a second while real time runs on.
    engine->faults.minimumPacketGapSeconds = 0.4;
    // Real time moves on 0.5 s in a frame but game time by a third of a second at most. The 0.4 s
    // gap lies between the two, so pieces one frame apart are refused although enough real time
    // has passed.
    harness.SetFrameSeconds(0.5);
    central.notifications.clear();
    SendUpload(harness, central, UploadPackets(Stream(40), 144), 0.03);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Hex("AA 02 D6 01 27")});
    const auto& writes = engine->ReceivedWrites();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_GT(writes[2].realTime - writes[1].realTime, 0.4);
    EXPECT_LT(writes[2].gameTime - writes[1].gameTime, 0.4);
}
