/*
 * Checks the app-wide facade over the communicator: that waking it sets the log level and passes
 * the communicator's events on, and that its calls reach scan, connection and shutdown. The
 * fixture counts the facade's own two events, which follow the communicator's only after Wake.
 */
#include "toytrain/link/TavoManager.h"

#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"
#include "toytrain/link/Communicator.h"
#include "LinkTestBed.h"

using namespace toytrain;
using namespace toytrain::link;
using common::Log;
using common::LogCapture;
using common::LogLevel;
using link::testing::LinkTest;

namespace {
// Fetches the shared instance without waking it, so each test decides when event forwarding
// begins.
class TavoManagerTest : public LinkTest {
protected:
    TavoManagerTest()
    {
        manager = TavoManager::Instance();
        manager->TrainConnected.Add(this, [this] { ++connected; });
        manager->TrainDisconnected.Add(this, [this] { ++disconnected; });
    }

    TavoManager* manager = nullptr;
    int connected = 0;
    int disconnected = 0;
};
}  // namespace

TEST_F(TavoManagerTest, WakeLeavesOnlyWarningsAndErrorsInTheLog)
{
    LogCapture log;
    manager->Wake();
    Log::Info("an information line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"a warning line", "an error line"}));
}

// If each Wake subscribed anew, a single connection would be counted twice. The count of one shows
// that waking again is harmless, while the two disconnections are separate events of the
// communicator.
TEST_F(TavoManagerTest, OnceAwakeItRepeatsTheCommunicatorsEventsOnceEachEvenWhenWokenTwice)
{
    manager->Wake();
    manager->Wake();
    Log::SetMinimumLevel(LogLevel::Info);
    const auto engine = radio->AddEngine();
    InitializeBluetooth();
    manager->ConnectToTrain();
    ASSERT_TRUE(harness.RunUntil([] { return TavoManager::IsTrainConnected(); }, 3.0));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(TavoManager::ConnectedTrain().Get()->DeviceAddress(), engine->Address());

    manager->DisconnectFromTrainAndShutDownBluetooth();
    harness.RunFor(0.5);
    EXPECT_FALSE(TavoManager::IsTrainConnected());
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
    EXPECT_EQ(disconnected, 2) << "once from the shutdown, once from the platform's report";
}

TEST_F(TavoManagerTest, StoppingTheConnectionAttemptEndsTheScan)
{
    manager->Wake();
    InitializeBluetooth();
    manager->ConnectToTrain();
    // The scan needs a frame or so to reach the radio. Stopping it takes effect within the call,
    // as no frame runs before the last check.
    harness.RunFrames(2);
    ASSERT_TRUE(radio->IsScanning());
    manager->StopConnectionAttempt();
    EXPECT_FALSE(radio->IsScanning());
}

// Living in the persistent scene is what keeps the object through scene changes.
TEST_F(TavoManagerTest, TheFacadeIsOneObjectThatSurvivesSceneChangesAndClosesTheApp)
{
    EXPECT_EQ(TavoManager::Instance(), manager);
    EXPECT_EQ(manager->GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(manager->Name(), "TavoManager (Singleton)");
    manager->CloseApp();
    EXPECT_EQ(harness.Device().quitCount, 1);
}
