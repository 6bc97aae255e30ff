/*
 * Checks the app's Bluetooth adapter against the simulated radio. The first tests cover the
 * matching of UUIDs and names, which needs no radio. Then come initialisation, shutdown and
 * scanning through BluetoothImplementation, and at last writes, notifications and disconnection
 * over an open link. LinkTest supplies the radio and the harness, and the adapter's tasks move on
 * only while the harness runs frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Log.h"
#include "LinkTestBed.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/link/TrainReader.h"
#include "toytrain/link/TrainWriter.h"

using namespace toytrain;
using namespace toytrain::link;
using link::testing::Hex;
using link::testing::LinkTest;
using sim::ReceivedWrite;
using sim::VirtualRadio;

namespace {
using Config = TavoZentraTrainConfig;

struct UuidCase {
    const char* a;
    const char* b;
    bool equal;
};

TEST(TavoZentraTrainConfig, UuidsAreEqualExpandsShortFormsAndIgnoresCaseOnly)
{
    // A four-digit form stands for 0000xxxx-0000-1000-8000-00805F9B34FB, the Bluetooth base UUID.
    // So 2A00 equals only the full form with exactly that remainder, and 0002 does not match a
    // UUID that merely contains those digits. Braces and spaces are not trimmed away.
    const std::vector<UuidCase> cases = {
        {"B11B0002-BF9B-4A20-BA07-9218FEC577D7", "b11b0002-bf9b-4a20-ba07-9218fec577d7", true},
        {"2A00", "00002A00-0000-1000-8000-00805F9B34FB", true},
        {"2a00", "00002A00-0000-1000-8000-00805f9b34fb", true},
        {"2A00", "10002A00-0000-1000-8000-00805F9B34FB", false},
        {"0002", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", false},
        {"{B11B0002-BF9B-4A20-BA07-9218FEC577D7}", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", false},
        {" B11B0002-BF9B-4A20-BA07-9218FEC577D7", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", false},
        {"B11B0003-BF9B-4A20-BA07-9218FEC577D7", "B11B0002-BF9B-4A20-BA07-9218FEC577D7", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Config::UuidsAreEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Checked both ways round, since the short form may stand on either side.
        EXPECT_EQ(Config::UuidsAreEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(TavoZentraTrainConfig, OnlyTheExactEngineNameMatches)
{
    const Config config;
    EXPECT_TRUE(config.HasSameNameAs(std::string("Zentr 2.0")));
    // Near misses in spacing, case and length: the name is compared whole, without trimming or
    // folding case.
    for (const char* name : {"Zentr 2.0 ", "zentr 2.0", "Zentr", "", " Zentr 2.0"}) {
        EXPECT_FALSE(config.HasSameNameAs(std::string(name))) << '"' << name << '"';
    }
    // A device that advertises no name is simply not an engine.
    EXPECT_FALSE(config.HasSameNameAs(std::nullopt));
}

TEST(TavoZentraTrainConfig, WriteCharacteristicIsRecognisedInLowerCaseButNotTheNotifyOne)
{
    const Config config;
    EXPECT_TRUE(config.HasSameWriteCharacteristic("b11b0002-bf9b-4a20-ba07-9218fec577d7"));
    EXPECT_FALSE(config.HasSameWriteCharacteristic(Config::RxCharacteristic));
    EXPECT_TRUE(config.HasSameServiceId("b11b0001-bf9b-4a20-ba07-9218fec577d7"));
}

class BluetoothAdapterTest : public LinkTest {};

TEST_F(BluetoothAdapterTest, SuccessfulInitialisationIsReportedAfterThePlatformAnswers)
{
    common::LogCapture log;
    InitializeBluetooth();
    // Compares the complete log, so an extra line or another order would fail as well.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Initializing bluetooth...",
                                                     "Initializer successfully initialized bluetooth"}));
}

TEST_F(BluetoothAdapterTest, FailedInitialisationEndsTheTaskAndLeavesBluetoothUninitialised)
{
    radio->initializeAnswer = VirtualRadio::InitializeAnswer::Error;
    common::LogCapture log;
    // RunToEnd gives true once the task has finished. An error must therefore end the task, not
    // leave its caller waiting.
    ASSERT_TRUE(RunToEnd(BluetoothImplementation::Init(), 1.0));
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
    EXPECT_TRUE(log.Contains("Failed initializing bluetooth... Bluetooth is turned off."));
}

TEST_F(BluetoothAdapterTest, InitialisationWithoutAnswerKeepsWaiting)
{
    radio->initializeAnswer = VirtualRadio::InitializeAnswer::Never;
    // False means that the task was still running after 10 s: the adapter does not give up by
    // itself in that time, so a caller who wants a limit has to set one.
    EXPECT_FALSE(RunToEnd(BluetoothImplementation::Init(), 10.0));
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
}

TEST_F(BluetoothAdapterTest, IsInitializedTellsWhetherTheLastInitialisationSucceeded)
{
    InitializeBluetooth();
    common::LogCapture log;
    BluetoothImplementation::Deinit();
    // The flag falls at once, while the radio's completion is logged only after more frames have
    // run.
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
    harness.RunFor(0.2);
    EXPECT_TRUE(log.Contains("DeInitialize complete"));

    // Neither the earlier shutdown nor this failure may stand in the way of the successful attempt
    // that follows.
    radio->initializeAnswer = VirtualRadio::InitializeAnswer::Error;
    ASSERT_TRUE(RunToEnd(BluetoothImplementation::Init(), 1.0));
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());

    radio->initializeAnswer = VirtualRadio::InitializeAnswer::Success;
    InitializeBluetooth();
}

TEST_F(BluetoothAdapterTest, ALateAnswerToAnAbandonedInitialisationDoesNotCount)
{
    // The answer is due after 3 s, but the task is abandoned after 1 s. Running 3 s more reaches 4
    // s, well past the answer, which must no longer set the flag.
    radio->initializeSeconds = 3.0;
    EXPECT_FALSE(RunToEnd(BluetoothImplementation::Init(), 1.0));
    BluetoothImplementation::Deinit();
    harness.RunFor(3.0);
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
}

TEST_F(BluetoothAdapterTest, OnlyIosAsksForTheMaximumTransmissionUnitOnceThePlatformAnswered)
{
    struct Case {
        platform::PlatformKind platform;
        bool requestsMtu;
    };
    for (const auto c : {Case{platform::PlatformKind::Android, false}, Case{platform::PlatformKind::IOS, true},
                         Case{platform::PlatformKind::Desktop, false}}) {
        harness.Device().platform = c.platform;
        // The radio is shared by all three cases and keeps its requests, so only the growth in
        // each round counts.
        const auto before = radio->MtuRequests().size();
        // Started by hand instead of with RunToEnd, so that the state can be checked before the
        // first answer: no request may have gone out yet.
        auto handle = engine::AsyncManager::Instance()->StartTask(BluetoothImplementation::Init());
        EXPECT_EQ(radio->MtuRequests().size(), before) << ToString(c.platform);
        ASSERT_TRUE(harness.RunUntil([&] { return !handle.IsRunning(); }, 1.0));
        ASSERT_EQ(radio->MtuRequests().size(), before + (c.requestsMtu ? 1 : 0)) << ToString(c.platform);
        if (c.requestsMtu) {
            // The request names no device, as none is connected at this point.
            EXPECT_EQ(radio->MtuRequests().back().address, "");
            EXPECT_EQ(radio->MtuRequests().back().mtu, BluetoothImplementation::BLUETOOTH_MAXIMUM_TRANSMISSION_UNIT);
        }
    }
}

TEST_F(BluetoothAdapterTest, ScanReportsEveryDeviceAsNameAndAddress)
{
    InitializeBluetooth();
    const auto named = radio->AddDevice(std::string("Kettle"));
    const auto unnamed = radio->AddDevice(std::nullopt);
    std::vector<DeviceSignature> found;
    BluetoothImplementation::StartDeviceScan([&](const DeviceSignature& device) { found.push_back(device); });
    harness.RunFor(1.0);
    BluetoothImplementation::StopDeviceScan();
    // Taken after the stop; the second that follows must add nothing.
    const auto count = found.size();
    harness.RunFor(1.0);

    EXPECT_EQ(found.size(), count);
    // Looks for single entries because each device may be reported many times during the scan.
    const auto has = [&](const DeviceSignature& wanted) {
        return std::find(found.begin(), found.end(), wanted) != found.end();
    };
    EXPECT_TRUE(has(DeviceSignature{std::string("Kettle"), named->Address()}));
    EXPECT_TRUE(has(DeviceSignature{std::nullopt, unnamed->Address()}));
}

// Starts each test with an engine that is already connected, so the tests can write and subscribe
// straight away.
class AdapterLinkTest : public LinkTest {
protected:
    void SetUp() override
    {
        engine = radio->AddEngine();
        ConnectDirectly(*engine);
    }

    std::shared_ptr<sim::SimulatedTrainEngine> engine;
};

TEST_F(AdapterLinkTest, EachWriteProcedureReachesTheEngineWithItsOwnMode)
{
    // The same bytes are sent three times, so only their order and the response mode tell the
    // writes apart.
    const auto status = Hex("AA 02 51 00 AD");
    bool confirmed = false;
    WriterFor(*engine).Write(status);
    WriterFor(*engine).WriteWithoutResponse(status);
    WriterFor(*engine).WriteAndListenForResponse(status, [&](const std::string&) { confirmed = true; });
    // Leaves frames for both the arrival of the writes and the confirmation that sets `confirmed`.
    harness.RunFrames(5);

    ASSERT_EQ(engine->ReceivedWrites().size(), 3u);
    EXPECT_TRUE(engine->ReceivedWrites()[0].withResponse);
    EXPECT_FALSE(engine->ReceivedWrites()[1].withResponse);
    EXPECT_TRUE(engine->ReceivedWrites()[2].withResponse);
    for (const auto& write : engine->ReceivedWrites()) EXPECT_EQ(write.bytes, status);
    EXPECT_TRUE(confirmed);
}

TEST_F(AdapterLinkTest, SubscribedReaderGetsEachNotificationUnchanged)
{
    common::LogCapture log;
    std::vector<common::Bytes> received;
    ReaderFor(*engine).Subscribe([&](const common::Bytes& bytes) { received.push_back(bytes); });
    // Lets the subscription be confirmed first; a notification sent earlier would be lost.
    harness.RunFor(0.2);
    // One message in two pieces. The reader hands on each piece as it came, so joining them is
    // left to whoever subscribes.
    engine->NotifyRaw(Hex("AA 02"));
    engine->NotifyRaw(Hex("80 02 7C"));
    harness.RunFrames(3);

    EXPECT_EQ(received, (std::vector<common::Bytes>{Hex("AA 02"), Hex("80 02 7C")}));
    EXPECT_TRUE(log.Contains("Subscribe CharacteristicSignature { ServiceId = B11B0001-BF9B-4A20-BA07-9218FEC577D7, "
                             "CharacteristicId = B11B0003-BF9B-4A20-BA07-9218FEC577D7 }"));
    EXPECT_TRUE(log.Contains("Notification received. characteristicUUID: b11b0003-bf9b-4a20-ba07-9218fec577d7, "
                             "deviceAddress: " +
                             engine->Address()));
}

TEST_F(AdapterLinkTest, DisconnectEndsTheLinkAndReportsIt)
{
    BluetoothImplementation::Disconnect();
    // The disconnection is reported in a later frame, and exactly once.
    harness.RunFor(0.5);
    EXPECT_EQ(adapterDisconnects, 1);
    EXPECT_FALSE(engine->IsConnected());
}
}  // namespace
