/*
 * Takes the link from scan to connected train against a virtual radio, and checks which device is
 * picked, when a connection counts as complete and what is raised when it ends. Most tests follow
 * one path: initialise Bluetooth, wake the communicator, ask for a train, then run simulated time
 * until the scanner, the connector or the communicator shows the expected state. Those three are
 * reached through static calls, so the fixture adds only two event counters to the shared harness
 * and radio. Two tests call the scanner directly to check its own rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "LinkTestBed.h"
#include "toytrain/link/Communicator.h"
#include "toytrain/link/Connector.h"
#include "toytrain/link/Scanner.h"

using namespace toytrain;
using namespace toytrain::link;
using link::testing::LinkTest;
using sim::SimulatedTrainEngine;
using sim::VirtualPeripheral;

namespace {
class DiscoveryTest : public LinkTest {
protected:
    // Both handlers are registered under `this` before a test body runs, so the counters start at
    // zero and cover every event the test causes.
    DiscoveryTest()
    {
        Communicator::TrainConnected().Add(this, [this] { ++connectedEvents; });
        Communicator::TrainDisconnected().Add(this, [this] { ++disconnectedEvents; });
    }

    /// Runs until the connector has a device and returns its address ("" when none).
    std::string ConnectingAddress()
    {
        // The result of the wait is ignored on purpose: the next line looks again, so a time-out
        // gives "" and the caller's comparison fails with a readable value.
        harness.RunUntil([] { return Connector::ConnectionInfo().has_value(); }, 5.0);
        return Connector::ConnectionInfo() ? Connector::ConnectionInfo()->DeviceSignature().Address : "";
    }

    int connectedEvents = 0;
    int disconnectedEvents = 0;
};

TEST_F(DiscoveryTest, EngineReportedAmongOtherDevicesIsFoundAtTheNextLookUp)
{
    // The last two names differ from the engine's "Zentr 2.0" only in case and in a trailing
    // space, so the test fails if the name is matched loosely. The device added after them has no
    // name at all.
    for (const char* name : {"Kettle", "Headphones", "zentr 2.0", "Zentr 2.0 "}) radio->AddDevice(std::string(name));
    radio->AddDevice(std::nullopt);
    // Equal bounds fix the interval. Five devices reporting every 0.1 s give well over ten reports
    // in 0.6 s, so a list of ten or more also shows that repeated reports of one device are kept.
    radio->advertisingIntervalMinSeconds = radio->advertisingIntervalMaxSeconds = 0.1;
    InitializeBluetooth();
    Communicator::Wake();
    Communicator::TryConnectToTrain();
    harness.RunFor(0.6);
    EXPECT_TRUE(Scanner::IsScanning());
    EXPECT_GE(Scanner::Devices().size(), 10u);

    // The engine comes into range while the scan is already running over a filled list, so it has
    // to be noticed at a later look-up and not at the start.
    const auto engine = radio->AddEngine();
    const bool reported = harness.RunUntil(
        [&] {
            const auto& devices = Scanner::Devices();
            return std::any_of(devices.begin(), devices.end(),
                               [&](const DeviceSignature& d) { return d.Address == engine->Address(); });
        },
        1.0);
    ASSERT_TRUE(reported);
    // Taken when the report is in the list but perhaps not yet looked at. The connector must have
    // the device within one look-up interval from here; the 1e-6 covers rounding in the summed
    // frame times.
    const double reportedAt = engine::Time::timeAsDouble();
    ASSERT_EQ(ConnectingAddress(), engine->Address());
    EXPECT_LE(engine::Time::timeAsDouble() - reportedAt, Scanner::LookUpIntervalSeconds + 1e-6);
    // Both sides are checked: the scanner's own state and the radio, which has to be told to stop.
    EXPECT_FALSE(Scanner::IsScanning());
    EXPECT_FALSE(radio->IsScanning());

    ASSERT_TRUE(harness.RunUntil([] { return Communicator::ConnectedTrain().IsPresent(); }, 2.0));
    EXPECT_EQ(Communicator::ConnectedTrain().Get()->DeviceAddress(), engine->Address());
}

TEST_F(DiscoveryTest, OfTwoEnginesTheOneReportedFirstIsConnected)
{
    // The engine earlier in range starts advertising only once the other one was reported.
    const auto later = radio->AddEngine();
    // Added first but silent, so being first in the radio's list gives it no advantage. Only the
    // order of the reports can decide.
    later->advertising = false;
    const auto first = radio->AddEngine();
    InitializeBluetooth();
    Communicator::Wake();
    Communicator::TryConnectToTrain();
    ASSERT_TRUE(harness.RunUntil([] { return !Scanner::Devices().empty(); }, 1.0));
    // By now the other engine is in the scanner's list, so even if this one is reported before the
    // next look-up it stands behind it.
    later->advertising = true;

    EXPECT_EQ(ConnectingAddress(), first->Address());
    ASSERT_TRUE(harness.RunUntil([] { return Communicator::ConnectedTrain().IsPresent(); }, 2.0));
    EXPECT_TRUE(first->IsConnected());
    EXPECT_FALSE(later->IsConnected());
}

// A refused scan must leave the running one its callback. The engine is added only after the
// refusal, so a call of the first callback proves that the first scan went on.
TEST_F(DiscoveryTest, SecondScanIsRefusedAndChangesNothing)
{
    InitializeBluetooth();
    bool firstCalled = false;
    Scanner::ScanForTrain([&](const ConnectionInfo&) { firstCalled = true; });
    try {
        Scanner::ScanForTrain([](const ConnectionInfo&) { FAIL() << "the refused scan's callback ran"; });
        FAIL() << "second scan was accepted";
    } catch (const common::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Scan already in progress.");
    }
    radio->AddEngine();
    ASSERT_TRUE(harness.RunUntil([&] { return firstCalled; }, 2.0));
}

// Reports are handed to the scanner directly, as late ones from the platform would be. The second
// carries the engine's name and would count as a find during a scan, so only the stop can keep it
// out. Time then runs on to let a look-up that is still pending show itself.
TEST_F(DiscoveryTest, DeviceReportAfterStopScanningIsIgnored)
{
    InitializeBluetooth();
    Scanner::ScanForTrain([](const ConnectionInfo&) { FAIL() << "nothing should be found"; });
    Scanner::OnFoundDevice(DeviceSignature{std::string("Kettle"), "01"});
    Scanner::StopScanning();
    Scanner::OnFoundDevice(DeviceSignature{std::string("Zentr 2.0"), "02"});
    EXPECT_FALSE(Scanner::IsScanning());
    harness.RunFor(1.0);
    EXPECT_FALSE(Connector::ConnectionInfo().has_value());
}

// The services an engine offers in one round, and whether a connection to it may complete.
struct GattCase {
    const char* what;
    std::vector<VirtualPeripheral::Service> services;
    bool completes;
};

// Identifiers are compared without regard to case, but in full: "0002" does not match the long
// form that contains the same digits. The characteristic must also sit under the engine's service,
// since the same identifier under "1800" does not count.
TEST_F(DiscoveryTest, ConnectionCompletesOnlyWhenTheWriteCharacteristicOfTheEngineServiceIsReported)
{
    const std::string service = SimulatedTrainEngine::ServiceUuid;
    const std::string write = SimulatedTrainEngine::WriteCharacteristicUuid;
    const std::string notify = SimulatedTrainEngine::NotifyCharacteristicUuid;
    const std::vector<GattCase> cases = {
        {"write characteristic in lower case", {{"180a", {{"2A29"}}}, {service, {{"b11b0002-bf9b-4a20-ba07-9218fec577d7", true}}}}, true},
        {"service in lower case, short forms around it",
         {{"1800", {{"2a00"}}}, {"b11b0001-bf9b-4a20-ba07-9218fec577d7", {{notify, false, true}, {write, true}}}}, true},
        {"notify characteristic only", {{service, {{notify, false, true}}}}, false},
        {"write characteristic under another service", {{"1800", {{write, true}}}}, false},
        {"short form with the same last digits", {{service, {{"0002", true}}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own harness and radio so that no connection is carried over. The
        // local radio hides the fixture's and has to be installed again as the BLE central before
        // Bluetooth is initialised.
        engine::testing::Harness fresh;
        auto radio = std::make_shared<sim::VirtualRadio>();
        platform::Services::SetBle(radio);
        SimulatedTrainEngine::Options options;
        options.services = c.services;
        radio->AddEngine(options);
        ASSERT_TRUE(RunToEnd(BluetoothImplementation::Init(), 1.0));
        Communicator::Wake();
        Communicator::TryConnectToTrain();
        fresh.RunFor(3.0);
        EXPECT_EQ(Communicator::ConnectedTrain().IsPresent(), c.completes);
        // Without the write characteristic the attempt does not fail by itself: after three
        // seconds the connector is still connecting.
        EXPECT_EQ(Connector::ConnectingInProgress(), !c.completes);
    }
}

TEST_F(DiscoveryTest, ConnectedTrainIsMarkedDisconnectedWhenTheLinkDrops)
{
    const auto engine = radio->AddEngine();
    common::LogCapture log;
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    EXPECT_EQ(connectedEvents, 1);
    EXPECT_TRUE(train->IsConnected());
    EXPECT_TRUE(log.Contains("Scanning for train..."));
    EXPECT_TRUE(log.Contains("Found train, address=" + engine->Address()));
    EXPECT_TRUE(log.Contains("Connecting to train, name=Zentr 2.0..."));
    EXPECT_TRUE(log.Contains("Successfully connected to train, address=" + engine->Address()));

    // The drop comes from the engine's side. When the event has been counted, the train object
    // held here must already say disconnected, and neither communicator nor connector may still
    // hold the connection.
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return disconnectedEvents > 0; }, 1.0));
    EXPECT_FALSE(train->IsConnected());
    EXPECT_FALSE(Communicator::ConnectedTrain().IsPresent());
    EXPECT_FALSE(Connector::ConnectionInfo().has_value());
    EXPECT_TRUE(log.Contains("OnDisconnect()"));
    EXPECT_TRUE(log.Contains("Train disconnected, address=" + engine->Address()));
    EXPECT_EQ(connectedEvents, 1);
}

// The link is up before the characteristics are reported, and the drop falls into that gap.
// Listeners hear of a disconnection although no train was ever announced, so they must not expect
// the two events in pairs. The extra second shows that the event is not repeated.
TEST_F(DiscoveryTest, LinkLostWhileConnectingRaisesTrainDisconnectedWithoutATrain)
{
    const auto engine = radio->AddEngine();
    InitializeBluetooth();
    Communicator::Wake();
    Communicator::TryConnectToTrain();
    ASSERT_TRUE(harness.RunUntil([&] { return engine->IsConnected(); }, 3.0));
    ASSERT_TRUE(Connector::ConnectingInProgress());
    engine->DropLink();
    ASSERT_TRUE(harness.RunUntil([&] { return disconnectedEvents > 0; }, 1.0));
    EXPECT_EQ(connectedEvents, 0);
    EXPECT_FALSE(Communicator::ConnectedTrain().IsPresent());
    EXPECT_FALSE(Connector::ConnectingInProgress());
    harness.RunFor(1.0);
    EXPECT_EQ(disconnectedEvents, 1);
}

// With no train connected the call does nothing: Bluetooth stays initialised and no event is
// raised.
TEST_F(DiscoveryTest, ShuttingDownWithoutATrainLeavesBluetoothInitialised)
{
    InitializeBluetooth();
    Communicator::Wake();
    Communicator::DisconnectTrainAndShutDownBluetooth();
    harness.RunFor(0.5);
    EXPECT_TRUE(BluetoothImplementation::IsInitialized());
    EXPECT_TRUE(radio->IsInitialized());
    EXPECT_EQ(disconnectedEvents, 0);
}

// The event is raised once within the call and once more when the platform reports the lost link,
// so handlers must bear being called twice. The link's own state changes at once, while the
// radio's is checked only after half a second.
TEST_F(DiscoveryTest, ShuttingDownRaisesTrainDisconnectedAgainWhenThePlatformReportsIt)
{
    const auto engine = radio->AddEngine();
    const auto train = ConnectTrain();
    ASSERT_TRUE(train);
    Communicator::DisconnectTrainAndShutDownBluetooth();
    EXPECT_EQ(disconnectedEvents, 1);
    EXPECT_FALSE(train->IsConnected());
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
    harness.RunFor(0.5);
    EXPECT_EQ(disconnectedEvents, 2);
    EXPECT_FALSE(engine->IsConnected());
    EXPECT_FALSE(radio->IsInitialized());
}

TEST_F(DiscoveryTest, StopConnectingEndsTheScanAndAPendingConnection)
{
    const auto engine = radio->AddEngine();
    InitializeBluetooth();
    Communicator::Wake();
    Communicator::TryConnectToTrain();
    // A known address means the scan has found its device and the connection is pending, which is
    // the state the stop has to undo.
    ASSERT_FALSE(ConnectingAddress().empty());
    common::LogCapture log;
    Communicator::StopConnectingToTrain();
    harness.RunFor(1.0);
    EXPECT_TRUE(log.Contains("Stopping scan for train."));
    EXPECT_FALSE(Scanner::IsScanning());
    EXPECT_FALSE(engine->IsConnected());
    EXPECT_FALSE(Communicator::ConnectedTrain().IsPresent());
    // Ending a pending connection also raises the event, though no train was present.
    EXPECT_EQ(disconnectedEvents, 1);
}
}  // namespace
