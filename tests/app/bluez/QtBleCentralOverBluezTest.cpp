#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BluezTestBed.h"
#include "app/qt/QtBleCentral.h"
#include "common/Log.h"
#include "sim/SimulatedTrainEngine.h"

namespace toytrain::app::testing {
namespace {

using sim::SimulatedTrainEngine;

/// The Qt central on its own against the stand-in bluetoothd: the engine found by a scan, then
/// connected and discovered.
class QtBleCentralOverBluez : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(privateBluez->StartStandIn(error)) << error.toStdString();
    }

    void TearDown() override
    {
        central.reset();
        privateBluez->StopStandIn();
    }

    // Hands the outcome back as a bool, so the caller decides whether a miss ends the function
    // (ASSERT_TRUE) or is only recorded (EXPECT_TRUE).
    bool Await(const std::function<bool()>& done, double realSeconds = 3.0)
    {
        return AwaitOverBluez(harness, done, realSeconds);
    }

    // An ASSERT in a helper returns from the helper alone: after a miss here the test records the
    // failure and carries on.
    void Initialize()
    {
        bool initialized = false;
        central->Initialize(true, false, [&] { initialized = true; }, nullptr);
        ASSERT_TRUE(Await([&] { return initialized; }));
    }

    /// The engine's address, from a scan.
    std::string FindEngine()
    {
        std::string address;
        // A device reported without a name compares unequal to EngineName and is passed over.
        central->ScanForPeripherals({}, [&](const std::string& a, const std::optional<std::string>& name) {
            if (name == SimulatedTrainEngine::EngineName) address = a;
        }, nullptr);
        // ASSERT_TRUE needs a function returning void, hence EXPECT_TRUE; on a miss the caller
        // gets an empty address.
        EXPECT_TRUE(Await([&] { return !address.empty(); }));
        // The scan's callback refers to the local address, so the scan has to stop before this
        // returns.
        central->StopScan();
        return address;
    }

    platform::IBleCentral::ConnectCallbacks Callbacks()
    {
        return {[this](const std::string&) { ++connected; }, nullptr,
                [this](const std::string&, const std::string&, const std::string&) { ++characteristics; },
                [this](const std::string&) { ++disconnected; }};
    }

    /// Connected, every characteristic discovered, the engine's notifications subscribed.
    std::string ConnectEngine()
    {
        Initialize();
        const std::string address = FindEngine();
        central->ConnectToPeripheral(address, Callbacks());
        // Discovery counts as complete once one callback has come for each characteristic of the
        // simulated services; the subscription waits for that.
        EXPECT_TRUE(Await([&] { return characteristics == CharacteristicCount(); }));
        bool subscribed = false;
        central->SubscribeCharacteristic(address, SimulatedTrainEngine::ServiceUuid,
                                         SimulatedTrainEngine::NotifyCharacteristicUuid,
                                         [&](const std::string&, const std::string&) { subscribed = true; }, nullptr);
        EXPECT_TRUE(Await([&] { return subscribed; }));
        return address;
    }

    // Summed from the simulator's own services, so a characteristic added there raises the
    // expected total by itself.
    static int CharacteristicCount()
    {
        int count = 0;
        for (const auto& service : SimulatedTrainEngine::DefaultServices()) count += static_cast<int>(service.characteristics.size());
        return count;
    }

    // The length travels separately from the data, which lets a test ask for more or fewer bytes
    // than the data holds.
    void Write(const std::string& address, const common::Bytes& data, int length, bool withResponse,
               platform::IBleCentral::WrittenCallback onWritten)
    {
        central->WriteCharacteristic(address, SimulatedTrainEngine::ServiceUuid,
                                     SimulatedTrainEngine::WriteCharacteristicUuid, data, length, withResponse,
                                     std::move(onWritten));
    }

    int EngineWrites() { return privateBluez->EngineState().value("Writes").toInt(); }

    engine::testing::Harness harness;
    common::LogCapture log;
    std::unique_ptr<QtBleCentral> central = std::make_unique<QtBleCentral>();
    int connected = 0;
    int characteristics = 0;
    int disconnected = 0;
};

TEST_F(QtBleCentralOverBluez, ScansConnectsDiscoversAndWritesWithAndWithoutResponse)
{
    const std::string address = ConnectEngine();
    EXPECT_EQ(connected, 1);
    int confirmed = 0;
    Write(address, {1, 2, 3}, 3, true, [&](const std::string&) { ++confirmed; });
    Write(address, {4, 5}, 2, false, nullptr);
    ASSERT_TRUE(Await([&] { return confirmed == 1 && EngineWrites() == 2; }));
    central->DisconnectAll();
    EXPECT_TRUE(Await([&] { return disconnected == 1; }));
}

TEST_F(QtBleCentralOverBluez, ARefusedConnectionEndsInTheDisconnectedCallback)
{
    Initialize();
    const std::string address = FindEngine();
    // The fault is set after the scan, so the engine is still found and only the connection is
    // refused.
    privateBluez->Control("SetFault", {"refuse-connect", true});
    central->ConnectToPeripheral(address, Callbacks());
    EXPECT_TRUE(Await([&] { return disconnected == 1; }));
    EXPECT_EQ(connected, 0);
}

TEST_F(QtBleCentralOverBluez, BluetoothdGoingAwayEndsTheLinkAndLaterWritesAreRefusedWithAnError)
{
    const std::string address = ConnectEngine();
    privateBluez->KillStandIn();
    // The write below must come after the central has noticed the loss, because the expected error
    // is the one for a peripheral that is not connected.
    ASSERT_TRUE(Await([&] { return disconnected == 1; }));
    Write(address, {1}, 1, false, nullptr);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Cannot write to B11B0002-BF9B-4A20-BA07-9218FEC577D7: " + address +
                                                          " is not connected."));
}

TEST_F(QtBleCentralOverBluez, AFailedWriteWithResponseEndsTheLinkAndConfirmsNothing)
{
    const std::string address = ConnectEngine();
    std::vector<std::string> confirmed;
    privateBluez->Control("SetFault", {"fail-writes", true});
    Write(address, {1}, 1, true, [&](const std::string&) { confirmed.push_back("refused one"); });
    ASSERT_TRUE(Await([&] { return log.Contains(common::LogLevel::Error, "A write to " + address + " failed; the link ends."); }));
    privateBluez->Control("SetFault", {"fail-writes", false});
    Write(address, {2}, 1, true, [&](const std::string&) { confirmed.push_back("later one"); });
    EXPECT_TRUE(Await([&] { return disconnected == 1; }));
    // Three more frames give a late confirmation the chance to show up before the list is checked.
    harness.RunFrames(3);
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(QtBleCentralOverBluez, AScanThatFailedWhileTheAdapterWasOffStartsAgainAndFindsTheEngine)
{
    Initialize();
    privateBluez->SetPowered(false);
    std::string address;
    central->ScanForPeripherals({}, [&](const std::string& a, const std::optional<std::string>&) { address = a; }, nullptr);
    ASSERT_TRUE(Await([&] { return log.Contains(common::LogLevel::Error, "The Bluetooth scan failed"); }));
    // ScanForPeripherals is not called again: the address can only come from the central
    // restarting the scan it was given.
    privateBluez->SetPowered(true);
    EXPECT_TRUE(Await([&] { return !address.empty(); }));
    central->StopScan();
}

TEST_F(QtBleCentralOverBluez, AWriteLongerThanItsDataIsRefusedAndLogged)
{
    const std::string address = ConnectEngine();
    // Taken as a baseline, so the check below counts only this test's writes.
    const int before = EngineWrites();
    int confirmed = 0;
    Write(address, {1, 2}, 5, true, [&](const std::string&) { ++confirmed; });
    Write(address, {1, 2}, -1, false, nullptr);
    // The valid write goes last, so its confirmation comes after the other two had their turn. Of
    // lengths 5, -1 and 2 for two bytes of data, only 2 may raise the count.
    Write(address, {1, 2}, 2, true, [&](const std::string&) { ++confirmed; });
    ASSERT_TRUE(Await([&] { return confirmed == 1; }));
    EXPECT_EQ(EngineWrites(), before + 1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "A write of 5 bytes to B11B0002-BF9B-4A20-BA07-9218FEC577D7 was refused: its data holds 2."));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "A write of -1 bytes to B11B0002-BF9B-4A20-BA07-9218FEC577D7 was refused: its data holds 2."));
}

}  // namespace
}  // namespace toytrain::app::testing
