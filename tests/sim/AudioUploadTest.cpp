/*
 * Sends sound streams to a simulated engine over a virtual radio and checks what it stores and how
 * it answers. An upload is one header packet with the length and slot, then the stream in pieces
 * of 16 bytes; the engine gathers these and, once the upload ends, notifies success or failure.
 * The fixture connects a central first and clears its notifications, so that a test sees just the
 * answers to its own upload.
 */
#include "sim/AudioUpload.h"

#include <gtest/gtest.h>

#include <functional>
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
const Bytes Confirmed = Hex("AA 02 D6 00 28");
const Bytes Refused = Hex("AA 02 D6 01 27");

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = radio.AddEngine();
        central.ConnectTo(harness, *engine);
        central.notifications.clear();
    }

    void Upload(const std::vector<Bytes>& packets) { SendUpload(harness, central, packets); }

    Harness harness;
    VirtualRadio radio;
    std::shared_ptr<SimulatedTrainEngine> engine;
    // Must stay below the radio: members are initialised in the order of their declaration, and
    // this one is built on it.
    TestCentral central{radio};
};
}  // namespace

TEST_F(UploadTest, TheSilenceIsAssembledExactlyStoredInItsSlotAndConfirmed)
{
    // The silence is 95 bytes long, 5F in the header packet, followed there by the slot, D7 for
    // 215. Six pieces of 16 bytes hold 96, so the last one carries 15 stream bytes and a zero of
    // padding, which must not end up in the slot.
    const auto packets = UploadPackets(Silence(), 215);
    ASSERT_EQ(packets.size(), 7u);
    EXPECT_EQ(packets.front(), Hex("AA 06 06 00 00 00 5F D7"));
    EXPECT_EQ(packets.back(), Hex("E6 A8 33 E6 8D 05 00 6D FE B6 00 00 CE FF FF 00"));
    Upload(packets);

    EXPECT_EQ(central.notifications, std::vector<Bytes>{Confirmed});
    Bytes expected = Silence();
    // The stream states its own length in bytes 4 to 7, lowest byte first and without its 12-byte
    // header: 95 - 12 = 83, or 53 in hexadecimal. The two FF at the end are the end mark.
    expected[4] = 0x53, expected[5] = expected[6] = expected[7] = 0x00;
    expected[93] = expected[94] = 0xFF;
    ASSERT_NE(engine->SlotContent(215), nullptr);
    EXPECT_EQ(*engine->SlotContent(215), expected);

    const auto& writes = engine->ReceivedWrites();
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes.front().kind, ReceivedWrite::Kind::UploadHeader);
    // Starts behind the header packet. Of the pieces, the last one alone asks for a write
    // response.
    for (std::size_t i = 1; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].kind, ReceivedWrite::Kind::UploadPacket);
        EXPECT_EQ(writes[i].withResponse, i + 1 == writes.size());
    }
    EXPECT_EQ(engine->CurrentUpload(), nullptr);
}

TEST_F(UploadTest, AStreamWhoseEndMarkSpansTwoPacketsIsStored)
{
    // With 33 bytes the end mark lies at offsets 31 and 32, the last byte of the second piece and
    // the first of the third, so it cannot be found by looking at one piece at a time.
    Upload(UploadPackets(Stream(33), 144));
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Confirmed});
    ASSERT_NE(engine->SlotContent(144), nullptr);
    EXPECT_EQ(engine->SlotContent(144)->size(), 33u);
}

TEST(AudioUpload, InconsistentUploadsAreRefusedAndStoreNothing)
{
    struct Case {
        const char* what;
        std::function<std::vector<Bytes>()> packets;
    };
    // Each entry damages an otherwise good upload in one place. Packet 0 is the header, so p[1][4]
    // is byte 4 of the stream, the low byte of its length. A stream of 40 bytes ends at offset 7
    // of its third piece, which puts the end mark at 6 and 7 there.
    const std::vector<Case> cases = {
        {"the stream header's length field is off by one",
         [] {
             auto p = UploadPackets(Stream(40), 144);
             ++p[1][4];
             return p;
         }},
        {"the end mark is missing",
         [] {
             auto p = UploadPackets(Stream(40), 144);
             p.back()[6] = p.back()[7] = 0x00;
             return p;
         }},
        {"a packet is missing",
         [] {
             auto p = UploadPackets(Stream(60), 144);
             p.erase(p.begin() + 2);
             return p;
         }},
        {"the stream is shorter than its own header", [] { return UploadPackets(Stream(10), 144); }},
        {"the slot is no sound slot", [] { return UploadPackets(Stream(40), 99); }},
    };
    for (const auto& c : cases) {
        Harness harness;
        VirtualRadio radio;
        auto engine = radio.AddEngine();
        TestCentral central(radio);
        central.ConnectTo(harness, *engine);
        common::LogCapture log;
        SendUpload(harness, central, c.packets());
        EXPECT_EQ(central.notifications, std::vector<Bytes>{Refused}) << c.what;
        EXPECT_TRUE(engine->Slots().empty()) << c.what;
        EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "refused the upload")) << c.what;
    }
}

TEST_F(UploadTest, AHeaderForNoBytesOrTooManyIsRefusedAtOnce)
{
    // The length is four bytes, highest first: the second header announces 00200000, or 2097152
    // bytes. The answer comes without a single piece having been sent.
    for (const char* header : {"AA 06 06 00 00 00 00 90", "AA 06 06 00 20 00 00 90"}) {
        central.notifications.clear();
        central.Write(Hex(header));
        harness.RunFor(0.5);
        EXPECT_EQ(central.notifications, std::vector<Bytes>{Refused}) << header;
        EXPECT_EQ(engine->CurrentUpload(), nullptr);
    }
}

TEST_F(UploadTest, ANewHeaderAbandonsTheUnfinishedUploadWhichIsAnsweredAsFailed)
{
    auto first = UploadPackets(Stream(60), 144);
    central.Write(first[0]);
    central.Write(first[1], false);
    harness.RunFor(0.2);
    // The refusal belongs to slot 144 and comes first, because the new header ends that upload
    // before its own pieces arrive.
    Upload(UploadPackets(Stream(40), 148));
    EXPECT_EQ(central.notifications, (std::vector<Bytes>{Refused, Confirmed}));
    EXPECT_EQ(engine->SlotContent(144), nullptr);
    EXPECT_NE(engine->SlotContent(148), nullptr);
}

TEST_F(UploadTest, CommandsBetweenUploadPacketsAreHandledAndTheUploadStillSucceeds)
{
    auto packets = UploadPackets(Stream(60), 144);
    // Puts a complete light command between the first and second piece. If it were taken for
    // stream data, the light would stay as it was and the upload would come out too long.
    packets.insert(packets.begin() + 2, Hex("AA 02 02 3A C2"));
    Upload(packets);
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(central.notifications, std::vector<Bytes>{Confirmed});
    EXPECT_NE(engine->SlotContent(144), nullptr);
}

TEST_F(UploadTest, ALinkThatDropsMidUploadLeavesNothingStored)
{
    auto packets = UploadPackets(Stream(60), 144);
    central.Write(packets[0]);
    central.Write(packets[1], false);
    harness.RunFor(0.2);
    engine->DropLink();
    harness.RunFor(0.5);
    EXPECT_EQ(engine->CurrentUpload(), nullptr);
    EXPECT_TRUE(engine->Slots().empty());
}

TEST_F(UploadTest, StoringEveryBuiltInSlotOfABundleGivesTheEngineItsContentUntilAFactoryReset)
{
    const auto turnpikeOpen = [&] { return central.Exchange(harness, Hex("AA 03 52 57 00 54")); };
    EXPECT_EQ(turnpikeOpen(), std::vector<Bytes>{Hex("AA 04 D2 57 00 FF D4")});
    // Fills three of the four slots of bundle 4. The bundle counts as present once 173 is filled
    // as well, so up to then the answer remains FF, not configured.
    for (std::uint8_t slot : {169, 170, 171}) Upload(UploadPackets(Stream(30, slot), slot));
    EXPECT_FALSE(engine->HasContentForBundle(4));
    EXPECT_EQ(turnpikeOpen(), std::vector<Bytes>{Hex("AA 04 D2 57 00 FF D4")});
    Upload(UploadPackets(Stream(30), 173));
    EXPECT_TRUE(engine->HasContentForBundle(4));
    EXPECT_EQ(turnpikeOpen(), std::vector<Bytes>{Hex("AA 04 D2 0A 00 01 1F")});

    // The reset also takes away the bundle that came by upload, while bundle 1, which the engine
    // was created with, stays.
    central.Exchange(harness, Hex("AA 03 71 5A A5 8D"));
    EXPECT_TRUE(engine->Slots().empty());
    EXPECT_FALSE(engine->HasContentForBundle(4));
    EXPECT_TRUE(engine->HasContentForBundle(1));
    EXPECT_EQ(turnpikeOpen(), std::vector<Bytes>{Hex("AA 04 D2 57 00 FF D4")});
}

TEST_F(UploadTest, PlayingTheRecordedSoundPlaysTheLatestRecordingNotTheSilence)
{
    Upload(UploadPackets(Stream(40), 144));
    // The silence is uploaded last on purpose: choosing simply the newest upload would play 215
    // instead of 144.
    Upload(UploadPackets(Silence(), 215));
    central.Exchange(harness, Hex("AA 02 03 01 FA"));
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(144));
    central.Exchange(harness, Hex("AA 02 03 00 FB"));
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
}
