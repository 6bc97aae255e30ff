/*
 * Runs a RecordingBleCentral in front of a simulated radio and engine and checks the btsnoop log
 * it leaves in a string stream. Open has to come first in each fixture test: it builds the central
 * around the current stream, installs it as the BLE service and connects the engine. Subscribe and
 * Write then go through the central and run the harness on, so that answers arrive before the log
 * is read. AttRecords turns the log back into comparable direction and hex pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "platform/Services.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/DirectConnection.h"
#include "toytrain/capture/BtsnoopReader.h"
#include "toytrain/capture/EngineGattLayout.h"
#include "toytrain/capture/HciPackets.h"
#include "toytrain/capture/LinkLogDecoder.h"
#include "toytrain/capture/RecordingBleCentral.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using capture::BtsnoopReader;
using capture::EngineGattLayout;
using capture::HciPackets;
using capture::RecordingBleCentral;
using link::TavoZentraTrainConfig;

namespace {
/// One record as the test reads it back: direction and, for ATT, opcode, handle and value.
struct Seen {
    bool received;
    std::string text;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the direction and the bytes of both records.
std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << (seen.received ? "received " : "sent ") << seen.text;
}

class RecordingBleCentralTest : public ::testing::Test {
protected:
    // Hands over the stream that out points to at this moment, so a test that wants a new log must
    // replace out before calling this.
    void Open(bool keepVoice)
    {
        central = std::make_shared<RecordingBleCentral>(radio, out, keepVoice, [] {
            // The recorder wants whole microseconds while the engine clock gives seconds as a
            // double; rounding avoids losing one to truncation.
            return static_cast<std::int64_t>(std::llround(engine::Time::realtimeAsDouble() * 1e6));
        });
        platform::Services::SetBle(central);
        link::testing::DirectConnection::Connect(harness, *engine);
    }

    void Subscribe()
    {
        central->SubscribeCharacteristic(engine->Address(), std::string(TavoZentraTrainConfig::ServiceId),
                                         std::string(TavoZentraTrainConfig::RxCharacteristic), nullptr,
                                         [this](const std::string&, const std::string&, const common::Bytes& data) {
                                             // Keeps what the subscriber received, to be compared
                                             // with what the log says was received.
                                             notified.push_back(data);
                                         });
        // Gives the simulation time to confirm the subscription; without it the records checked
        // later would not be there yet.
        harness.RunFor(0.2);
    }

    void Write(const common::Bytes& bytes, bool withResponse)
    {
        central->WriteCharacteristic(engine->Address(), std::string(TavoZentraTrainConfig::ServiceId),
                                     std::string(TavoZentraTrainConfig::TxCharacteristic), bytes,
                                     static_cast<int>(bytes.size()), withResponse, nullptr);
        harness.RunFor(0.1);
    }

    /// The ATT records after the note and the discovery, as opcode, handle and value.
    std::vector<Seen> AttRecords()
    {
        const std::string text = out->str();
        const auto contents =
            BtsnoopReader::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        std::vector<Seen> seen;
        for (const auto& record : contents.records) {
            // Leaves out the note, which is an event and not ACL data, along with any other packet
            // that carries no ATT.
            if (record.data.empty() || record.data[0] != HciPackets::AclPacket) continue;
            // Skips the H4 byte, four bytes of ACL header and four of L2CAP header. This relies on
            // each PDU being logged as one unsplit packet.
            const auto pdu = std::span(record.data).subspan(9);
            seen.push_back({record.IsReceived(), common::ToSpacedHex(pdu)});
        }
        return seen;
    }

    engine::testing::Harness harness{"."};
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    // Comes from the radio, so it must stay declared after it.
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    std::shared_ptr<std::stringstream> out = std::make_shared<std::stringstream>();
    std::shared_ptr<RecordingBleCentral> central;
    std::vector<common::Bytes> notified;
};

TEST_F(RecordingBleCentralTest, LogsDiscoveryWritesAndNotificationsInOrderWithDirections)
{
    Open(false);
    Subscribe();
    const auto request = protocol::TavoMessageBuilder::CreateTrainStatusRequestMessage().RawBytes();
    Write(request, true);
    ASSERT_EQ(notified.size(), 1u);

    const auto seen = AttRecords();
    // Four records of discovery, two for the subscription and three for the request, its answer
    // and the confirmation. The assertion also guards the fixed indexes below.
    ASSERT_EQ(seen.size(), 9u);
    const auto discovery = EngineGattLayout::Discovery();
    for (std::size_t i = 0; i < discovery.size(); ++i) {
        EXPECT_EQ(seen[i], (Seen{discovery[i].received, common::ToSpacedHex(discovery[i].bytes)}));
    }
    // A write request to handle 0x0015 with the little-endian value 0x0001, which turns
    // notifications on; the 13 after it is the write response.
    EXPECT_EQ(seen[4], (Seen{false, "12 15 00 01 00"}));
    EXPECT_EQ(seen[5], (Seen{true, "13"}));
    EXPECT_EQ(seen[6], (Seen{false, "12 12 00 " + common::ToSpacedHex(request)}));
    // The engine answers before the radio confirms the write.
    EXPECT_EQ(seen[7], (Seen{true, "1B 14 00 " + common::ToSpacedHex(notified[0])}));
    EXPECT_EQ(seen[8], (Seen{true, "13"}));
}

TEST_F(RecordingBleCentralTest, TimestampsFollowTheEngineClock)
{
    Open(false);
    harness.RunFor(1.0);
    // Sent without response and without a subscription, so the write itself is the last record in
    // the log.
    Write(protocol::TavoMessageBuilder::CreateTrainStatusRequestMessage().RawBytes(), false);
    const std::string text = out->str();
    const auto contents = BtsnoopReader::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const auto& last = contents.records.back();
    // Removing the epoch offset leaves the microseconds that the clock function gave to the
    // recorder.
    const double seconds = static_cast<double>(last.timestamp - capture::BtsnoopUnixEpoch) / 1e6;
    // Write runs the harness for 0.1 seconds after sending, so the record must be that much older
    // than the present time.
    EXPECT_NEAR(seconds, engine::Time::realtimeAsDouble() - 0.1, 1e-3);
    // The first record is the recorder's note. Byte 0 is the H4 packet kind, so the event code is
    // at index 1.
    EXPECT_EQ(contents.records.front().data[1], HciPackets::VendorSpecificEvent);
}

struct VoiceCase {
    bool keepVoice;
    const char* note;
    const char* dataPacket;
};

TEST_F(RecordingBleCentralTest, AnUploadsDataPacketsAreZeroedUnlessVoicesAreAskedFor)
{
    for (const VoiceCase c : {VoiceCase{false, "zeroed", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
                              VoiceCase{true, "kept", "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"}}) {
        // Replaced before Open, so that each round has its own log and the note of the first
        // cannot match in the second.
        out = std::make_shared<std::stringstream>();
        Open(c.keepVoice);
        // The size byte 0x10 announces 16 bytes, so exactly one data packet follows.
        const common::Bytes header{0xAA, 0x06, 0x06, 0x00, 0x00, 0x00, 0x10, 0x90};
        Write(header, true);
        Write(common::Bytes(16, 0x5A), true);
        const auto seen = AttRecords();
        ASSERT_GE(seen.size(), 2u);
        // The log ends with the header, its confirmation, the data packet and its confirmation, so
        // the two writes are fourth and second from the end.
        EXPECT_EQ(seen[seen.size() - 4], (Seen{false, "12 12 00 " + common::ToSpacedHex(header)}));
        EXPECT_EQ(seen[seen.size() - 2], (Seen{false, std::string("12 12 00 ") + c.dataPacket}));
        // The note is stored as plain text, so it can be found in the raw bytes without decoding.
        EXPECT_NE(out->str().find(c.note), std::string::npos) << c.note;
        // The engine itself got the voice.
        ASSERT_FALSE(engine->ReceivedWrites().empty());
        // Zeroing applies to the log alone: the engine must get the 0x5A bytes in both rounds.
        EXPECT_EQ(engine->ReceivedWrites().back().bytes, common::Bytes(16, 0x5A));
        // Ends this connection and lets it settle, because the next round connects the same engine
        // through a new central.
        central->DisconnectAll();
        harness.RunFor(0.2);
    }
}

TEST_F(RecordingBleCentralTest, TheDisconnectionGoesInOnce)
{
    Open(false);
    central->DisconnectAll();
    // Running on gives a second report of the same disconnection time to show up in the log, which
    // the count would then catch.
    harness.RunFor(0.5);
    const std::string text = out->str();
    const auto lines = capture::LinkLogDecoder::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const auto count = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.find("disconnected") != std::string::npos; });
    EXPECT_EQ(count, 1);
}

TEST(RecordingBleCentral, AFileThatCannotBeOpenedIsNamed)
{
    try {
        RecordingBleCentral::OpenFile("/nonexistent-folder/log.btsnoop");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Checks only that the path is in the message, as the rest of the wording may vary.
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/log.btsnoop"), std::string::npos);
    }
}
}  // namespace
