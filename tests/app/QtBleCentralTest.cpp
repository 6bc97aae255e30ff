/*
 * Calls QtBleCentral on a machine without a Bluetooth adapter and checks which callbacks and log
 * lines follow. Failures are not reported inside the call but in a later frame, so the tests look
 * once before and once after the harness runs. Where an adapter is present, the tests are skipped.
 */
#include <gtest/gtest.h>

#include "app/qt/QtBleCentral.h"
#include "common/Log.h"
#include "testing/Harness.h"

namespace toytrain::app {
namespace {

// This machine has no Bluetooth adapter; these are the paths the app takes on such a machine.
class QtBleCentralWithoutAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no test reaches out to real
        // Bluetooth devices.
        if (QtBleCentral::HasAdapter()) GTEST_SKIP() << "a Bluetooth adapter is present";
    }

    engine::testing::Harness harness;
    QtBleCentral central;
};

TEST_F(QtBleCentralWithoutAdapter, InitialisingReportsTheMissingAdapterInALaterFrame)
{
    std::vector<std::string> errors;
    bool succeeded = false;
    central.Initialize(true, false, [&] { succeeded = true; }, [&](const std::string& e) { errors.push_back(e); });
    // Nothing may be reported yet: a caller can finish its own setup before the error arrives.
    EXPECT_TRUE(errors.empty());
    harness.RunFrames(1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot find valid Bluetooth adapter."});
}

TEST_F(QtBleCentralWithoutAdapter, ConnectingEndsInTheDisconnectedCallbackInALaterFrame)
{
    std::vector<std::string> disconnected;
    int connected = 0;
    // Of the four callbacks, the first reports a connection and the last its end. A link that
    // never came up still ends in the last one, so a caller waiting for an outcome gets one.
    central.ConnectToPeripheral("00:11:22:33:44:55",
                                {[&](const std::string&) { ++connected; }, nullptr, nullptr,
                                 [&](const std::string& address) { disconnected.push_back(address); }});
    EXPECT_TRUE(disconnected.empty());
    harness.RunFrames(1);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(disconnected, std::vector<std::string>{"00:11:22:33:44:55"});
}

TEST_F(QtBleCentralWithoutAdapter, DisconnectingAllReportsEachPendingLinkOnce)
{
    int disconnected = 0;
    central.ConnectToPeripheral("00:11:22:33:44:55", {nullptr, nullptr, nullptr, [&](const std::string&) { ++disconnected; }});
    // The failed connection has not been reported yet, so both it and this call could announce the
    // end. Three frames leave time for a second report, and the count must stay at 1.
    central.DisconnectAll();
    harness.RunFrames(3);
    EXPECT_EQ(disconnected, 1);
}

TEST_F(QtBleCentralWithoutAdapter, ScanningFindsNothingAndDoesNotFail)
{
    int found = 0;
    central.ScanForPeripherals({}, [&](const std::string&, const std::optional<std::string>&) { ++found; }, nullptr);
    harness.RunFrames(3);
    central.StopScan();
    EXPECT_EQ(found, 0);
}

TEST_F(QtBleCentralWithoutAdapter, WritesAndSubscriptionsWithoutALinkAreRefusedWithAnError)
{
    common::LogCapture log;
    int written = 0;
    central.WriteCharacteristic("00:11:22:33:44:55", "B11B0001-BF9B-4A20-BA07-9218FEC577D7",
                                "B11B0002-BF9B-4A20-BA07-9218FEC577D7", {1, 2}, 2, true, [&](const std::string&) { ++written; });
    central.SubscribeCharacteristic("00:11:22:33:44:55", "B11B0001-BF9B-4A20-BA07-9218FEC577D7",
                                    "B11B0003-BF9B-4A20-BA07-9218FEC577D7", nullptr, nullptr);
    harness.RunFrames(2);
    // The written callback stands for a completed write, so a refused one does not call it and
    // shows only in the log.
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Cannot write to B11B0002-BF9B-4A20-BA07-9218FEC577D7: 00:11:22:33:44:55 is not connected."));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Cannot subscribe to B11B0003-BF9B-4A20-BA07-9218FEC577D7: 00:11:22:33:44:55 is not connected."));
}

TEST_F(QtBleCentralWithoutAdapter, CallbacksStillQueuedWhenTheCentralGoesAreDropped)
{
    int errors = 0;
    {
        // The inner block destroys the central while its error is still queued. The counter lives
        // outside the block, so a callback that ran anyway in the next frame would be counted.
        QtBleCentral shortLived;
        shortLived.Initialize(true, false, nullptr, [&](const std::string&) { ++errors; });
    }
    harness.RunFrames(1);
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace toytrain::app
