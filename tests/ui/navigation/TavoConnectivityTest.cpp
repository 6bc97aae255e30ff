/*
 * Runs TavoConnectivity against a simulated radio, from the first connection through failures,
 * dialogs and retries to pause and resume. Opening a screen starts the attempt, so a test first
 * arranges the radio, the platform and the permissions. It then lets simulated time run until a
 * state is raised and compares the recorded states, loaded dialogs, error sounds and log lines.
 * Three parameterized suites send different failures through one shared flow each. States and log
 * pile up over a test, so many tests clear them before the step they examine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ConnectivityTestBed.h"
#include "engine/Time.h"
#include "toytrain/link/BluetoothImplementation.h"

using namespace toytrain;
using namespace toytrain::link;
using navigation::TavoConnectivity;
using common::ConnectionState;
using common::LogLevel;
using navigation::testing::ConnectivityTest;
using navigation::Scene;
using platform::PermissionResult;

namespace {
using States = std::vector<ConnectionState>;
}  // namespace

TEST_F(ConnectivityTest, AnAttemptThatSucceedsReportsConnectingThenConnected)
{
    radio->AddEngine();
    OpenScreen(Scene::Loading);
    // Connecting is raised while the screen opens, before the test runs any further time.
    EXPECT_EQ(states, States{ConnectionState::Connecting});
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));

    EXPECT_EQ(states, (States{ConnectionState::Connecting, ConnectionState::Connected}));
    EXPECT_TRUE(TavoConnectivity::IsTrainConnected());
    EXPECT_FALSE(connectivity->HasConnectionAttempt());
    // Each step must be logged exactly once; a count of 2 would mean that the attempt was quietly
    // started again.
    for (const char* line : {"Trying to initialize Bluetooth.", "Trying to connect to train.",
                             "TavoManager.Instance.ConnectToTrain();", "TavoConnectivity OnConnectionAttemptSuccess"}) {
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
    // An attempt's time-outs have to be cancelled when it succeeds. Running on gives a forgotten
    // one the chance to fire, which would add a third state, an error sound and a dialog scene.
    harness.RunFor(6.0);
    EXPECT_EQ(states.size(), 2u) << "the ended attempt's time-outs must not fire";
    EXPECT_EQ(ErrorSounds(), 0);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
}

TEST_F(ConnectivityTest, TheReadableStateIsDisconnectedBeforeTheStartAndThenTheLastOneRaised)
{
    // This component was never started, so it shows the value that holds before any state is
    // raised.
    EXPECT_EQ(TavoConnectivity().CurrentConnectionState(), ConnectionState::Disconnected);
    const auto engine = radio->AddEngine();
    OpenScreen(Scene::Loading);
    EXPECT_EQ(connectivity->CurrentConnectionState(), ConnectionState::Connecting);
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
    EXPECT_EQ(connectivity->CurrentConnectionState(), ConnectionState::Connected);
    engine->DropLink();
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 1.0));
    EXPECT_EQ(connectivity->CurrentConnectionState(), ConnectionState::Disconnected);
}

TEST_F(ConnectivityTest, AnEngineConnectedBeforeTheScreenStartsIsReportedAtOnceWithoutAnAttempt)
{
    radio->AddEngine();
    ConnectThroughLoadingScreen();
    // Clears what the loading screen left behind, so everything checked below comes from the game
    // screen's component.
    states.clear();
    log.Clear();

    OpenScreen(Scene::InGame);
    EXPECT_EQ(states, States{ConnectionState::Connected});
    EXPECT_FALSE(connectivity->HasConnectionAttempt());
    // Skipping the attempt must not skip the subscription, or a link lost later during the game
    // would go unnoticed.
    EXPECT_TRUE(connectivity->IsSubscribedToTrainEvents());
    EXPECT_FALSE(log.Contains("Trying to initialize Bluetooth."));
    EXPECT_TRUE(TavoConnectivity::IsTrainConnected()) << "the loading screen's end must not drop the link";
}

namespace {
// One way for an attempt to fail, with its expected traces. The arrange step runs before the
// screen opens, with one engine already in range. An empty errorLine means that no log line is
// checked, while an empty requested list means that no permission may be asked for.
struct ErrorCase {
    std::string name;
    std::function<void(ConnectivityTest&, sim::VirtualRadio&, engine::testing::Harness&)> arrange;
    Scene dialog;
    std::vector<std::string> requested;
    std::string errorLine;
    /// The failure is reported no earlier than this (seconds after the screen opened).
    double earliestSeconds;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorKindTest : public ConnectivityTest, public ::testing::WithParamInterface<ErrorCase> {
public:
    // Opens UseAndroid to the case lambdas, which are not members. They are handed a
    // ConnectivityTest reference and cast it to this class; that holds because the suite below
    // runs on ErrorKindTest objects.
    void UseAndroidFor(int apiLevel) { UseAndroid(apiLevel); }
};

// Queues one scripted answer for a permission. The answer may also be Granted, which a case uses
// to get past the first question to the second.
void Refuse(engine::testing::Harness& harness, const char* permission, PermissionResult answer)
{
    harness.Permissions().scriptedAnswers[permission].push_back(answer);
}
}  // namespace

TEST_P(ErrorKindTest, EachFailureEndsInItsDialogShownOnceAfterTheErrorSound)
{
    const auto& c = GetParam();
    radio->AddEngine();
    // Has to come before OpenScreen, since the attempt reads the API level, the permissions and
    // the radio's answers as soon as it starts.
    c.arrange(*this, *radio, harness);
    const double opened = engine::Time::realtimeAsDouble();
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 7.0));
    // Together with the limit of the wait above, this brackets the failure: a time-out case may
    // not report before its full limit has passed, while the cases with 0 may fail at once.
    EXPECT_GE(engine::Time::realtimeAsDouble() - opened, c.earliestSeconds);
    // The dialog scene is loaded after the state is raised. The extra frames let it appear and
    // would also reveal a second copy.
    harness.RunFrames(5);

    EXPECT_EQ(states, (States{ConnectionState::Connecting, ConnectionState::Disconnected}));
    EXPECT_EQ(LoadedCount(c.dialog), 1);
    // The other of the two error dialogs must stay closed: for a BluetoothError case this looks
    // for EngineError, and the reverse.
    EXPECT_EQ(LoadedCount(c.dialog == Scene::EngineError ? Scene::BluetoothError : Scene::EngineError), 0);
    EXPECT_EQ(ErrorSounds(), 1);
    // The comparison covers the order and the number of requests, so asking twice or asking for
    // too much fails as well.
    EXPECT_EQ(harness.Permissions().requested, c.requested);
    if (!c.errorLine.empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorLine));
    }
    EXPECT_FALSE(connectivity->HasConnectionAttempt());
    EXPECT_FALSE(TavoConnectivity::IsTrainConnected());
    // A failed attempt must leave the radio idle, neither scanning nor holding a link, or a later
    // retry would start from a half-finished state.
    EXPECT_FALSE(radio->IsScanning());
    EXPECT_TRUE(radio->ConnectedAddresses().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ConnectivityTest, ErrorKindTest,
    ::testing::Values(
        ErrorCase{"LocationRefusedUpToApiLevel30",
                  [](auto& t, auto&, auto& h) {
                      // Up to API level 30, Android ties Bluetooth scanning to the location
                      // permission; from 31 on, separate scan and connect permissions take its
                      // place.
                      static_cast<ErrorKindTest&>(t).UseAndroidFor(30);
                      Refuse(h, Permissions::ACCESS_FINE_LOCATION, PermissionResult::Denied);
                  },
                  Scene::BluetoothError, {Permissions::ACCESS_FINE_LOCATION}, "", 0},
        ErrorCase{"ScanRefusedFromApiLevel31WithoutAskingForConnect",
                  [](auto& t, auto&, auto& h) {
                      static_cast<ErrorKindTest&>(t).UseAndroidFor(31);
                      // The expected list holds the scan permission alone: once it is refused, the
                      // connect permission is no longer asked for.
                      Refuse(h, Permissions::BLUETOOTH_SCAN, PermissionResult::Denied);
                  },
                  Scene::BluetoothError, {Permissions::BLUETOOTH_SCAN}, "", 0},
        ErrorCase{"ScanRefusedForGood",
                  [](auto& t, auto&, auto& h) {
                      static_cast<ErrorKindTest&>(t).UseAndroidFor(33);
                      // A permanent refusal is treated like a plain one and ends in the same
                      // dialog.
                      Refuse(h, Permissions::BLUETOOTH_SCAN, PermissionResult::DeniedAndDontAskAgain);
                  },
                  Scene::BluetoothError, {Permissions::BLUETOOTH_SCAN}, "", 0},
        ErrorCase{"ConnectRefusedAfterScanWasGranted",
                  [](auto& t, auto&, auto& h) {
                      static_cast<ErrorKindTest&>(t).UseAndroidFor(31);
                      // The scan permission has to be granted first, as the connect permission is
                      // only requested after it. Both then appear in that order.
                      Refuse(h, Permissions::BLUETOOTH_SCAN, PermissionResult::Granted);
                      Refuse(h, Permissions::BLUETOOTH_CONNECT, PermissionResult::Denied);
                  },
                  Scene::BluetoothError, {Permissions::BLUETOOTH_SCAN, Permissions::BLUETOOTH_CONNECT}, "", 0},
        ErrorCase{"InitializationFailing",
                  [](auto&, auto& r, auto&) { r.initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error; },
                  Scene::BluetoothError, {}, "Failed to initialize Bluetooth.", 0},
        ErrorCase{"InitializationNeverAnswering",
                  [](auto&, auto& r, auto&) { r.initializeAnswer = sim::VirtualRadio::InitializeAnswer::Never; },
                  Scene::BluetoothError, {}, "Failed to initialize Bluetooth.",
                  TavoConnectivity::InitializationTimeoutSeconds},
        ErrorCase{"NoEngineInRange",
                  [](auto&, auto& r, auto&) {
                      // Loops over a copy because Remove changes the set of devices in range. The
                      // engine added by the test goes away and a device that is no train takes its
                      // place, so the time-out also shows that foreign devices are passed over.
                      for (const auto& peripheral : std::vector(r.InRange())) r.Remove(*peripheral);
                      r.AddDevice(std::string("Kettle"));
                  },
                  Scene::EngineError, {}, "Connecting to train timed out.",
                  TavoConnectivity::ConnectionTimeoutSeconds}),
    [](const auto& info) { return info.param.name; });

namespace {
// One way to lose the link between the opening of the screen and the moment the train counts as
// connected.
struct LossWhileConnectingCase {
    std::string name;
    /// Makes the link fail after the screen opened, before the engine counts as connected.
    std::function<void(sim::SimulatedTrainEngine&, engine::testing::Harness&)> fail;
};

void PrintTo(const LossWhileConnectingCase& c, std::ostream* os) { *os << c.name; }

class LossWhileConnectingTest : public ConnectivityTest,
                                public ::testing::WithParamInterface<LossWhileConnectingCase> {};
}  // namespace

TEST_P(LossWhileConnectingTest, EndsTheAttemptAtOnceWithOneErrorWhoseRetryConnects)
{
    const auto engine = radio->AddEngine();
    OpenScreen(Scene::Loading);
    // Called right after the screen opened, while the attempt is still under way; a failure
    // arranged here acts on a running attempt.
    GetParam().fail(*engine, harness);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0)) << "long before the attempt's limit";
    // Passes the point where the attempt's own limit would have come due. A limit that was not
    // cancelled would add another state, a second sound and the log line about timing out.
    harness.RunFor(TavoConnectivity::ConnectionTimeoutSeconds + 1.0);

    EXPECT_EQ(states, (States{ConnectionState::Connecting, ConnectionState::Disconnected}));
    EXPECT_EQ(connectivity->CurrentConnectionState(), ConnectionState::Disconnected);
    EXPECT_FALSE(connectivity->HasConnectionAttempt());
    EXPECT_FALSE(log.Contains("Connecting to train timed out."));
    EXPECT_EQ(LoadedCount(Scene::EngineError), 1);
    EXPECT_EQ(ErrorSounds(), 1);

    // Matters for the engine that refused connections; without it, the retry would fail in the
    // same way.
    engine->acceptsConnections = true;
    Dialog(Scene::EngineError)->PressConfirm();
    // The wait covers the delay before the retry plus the time for a full connection.
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, TavoConnectivity::RetryDelaySeconds + 3.0));
    EXPECT_EQ(states, (States{ConnectionState::Connecting, ConnectionState::Disconnected, ConnectionState::Connecting,
                              ConnectionState::Connected}));
    // This warning would show that the failed attempt had never been closed and was blocking its
    // own retry.
    EXPECT_FALSE(log.Contains("Aborted Bluetooth connection attempt because another one is still in progress."));
    EXPECT_EQ(ErrorSounds(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ConnectivityTest, LossWhileConnectingTest,
    ::testing::Values(LossWhileConnectingCase{"EngineRefusingTheConnection",
                                              [](auto& engine, auto&) { engine.acceptsConnections = false; }},
                      LossWhileConnectingCase{"LinkDroppedDuringCharacteristicDiscovery",
                                              [](auto& engine, auto& harness) {
                                                  // The engine reports a link before the app counts
                                                  // the train as connected. The lambda waits for that
                                                  // gap and checks that it is still inside it, so the
                                                  // drop hits an unfinished connection and not a
                                                  // finished one.
                                                  ASSERT_TRUE(harness.RunUntil([&] { return engine.IsConnected(); }, 3.0));
                                                  ASSERT_FALSE(TavoConnectivity::IsTrainConnected());
                                                  engine.DropLink();
                                              }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ConnectivityTest, PermissionsGrantedOnAndroidLeadToTheConnectionWithoutAskingAgain)
{
    radio->AddEngine();
    UseAndroid(31);
    // Granted before the attempt starts, so the permissions are found in place and the list of
    // requests stays empty.
    GrantBluetoothPermissions();
    ConnectThroughLoadingScreen();
    EXPECT_TRUE(harness.Permissions().requested.empty());
}

TEST_F(ConnectivityTest, AnErrorWhileItsDialogIsOpenPlaysTheSoundAgainButAddsNoSecondDialog)
{
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0));
    harness.RunFrames(2);
    ASSERT_EQ(LoadedCount(Scene::BluetoothError), 1);

    // Started directly and not through the dialog, so the first dialog is still open when the
    // second attempt fails.
    connectivity->PrepareBluetoothAndConnect();
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0));
    harness.RunFrames(2);
    EXPECT_EQ(LoadedCount(Scene::BluetoothError), 1);
    // One sound for each failure, although both share a single dialog.
    EXPECT_EQ(ErrorSounds(), 2);
}

namespace {
// The same loss on two screens. The flag tells what the dialog's confirm button does there: leave
// for the main menu, or close the dialog and try again.
struct LinkLossCase {
    std::string name;
    Scene screen;
    bool confirmLeavesForMainMenu;
};

void PrintTo(const LinkLossCase& c, std::ostream* os) { *os << c.name; }

class LinkLossTest : public ConnectivityTest, public ::testing::WithParamInterface<LinkLossCase> {};
}  // namespace

TEST_P(LinkLossTest, LinkLossShowsTheEngineErrorWhoseConfirmRetriesOrLeaves)
{
    const auto& c = GetParam();
    const auto engine = radio->AddEngine();
    OpenScreen(c.screen);
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
    // Removes Connecting and Connected, so the later comparison begins with the loss.
    states.clear();

    engine->DropLink();
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 1.0));
    harness.RunFrames(3);
    EXPECT_EQ(states, States{ConnectionState::Disconnected});
    EXPECT_TRUE(log.Contains("Train disconnected, address=" + engine->Address()));
    EXPECT_EQ(LoadedCount(Scene::EngineError), 1);
    EXPECT_EQ(ErrorSounds(), 1);

    Dialog(Scene::EngineError)->PressConfirm();
    harness.RunFrames(1);
    // Both branches close the dialog within a frame of the confirm; they differ only in what
    // follows.
    EXPECT_EQ(LoadedCount(Scene::EngineError), 0);
    if (c.confirmLeavesForMainMenu) {
        EXPECT_EQ(LoadedCount(Scene::MainMenu), 1);
        EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
        // Leaves enough time for a wrongly scheduled retry to start, which would show up as a
        // running scan or a new link.
        harness.RunFor(3.0);
        EXPECT_FALSE(TavoConnectivity::IsTrainConnected());
        EXPECT_FALSE(radio->IsScanning());
    } else {
        ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
        EXPECT_EQ(states, (States{ConnectionState::Disconnected, ConnectionState::Connecting, ConnectionState::Connected}));
        // The address shows that the retry found the same engine again.
        EXPECT_EQ(TavoManager::ConnectedTrain().Get()->DeviceAddress(), engine->Address());
    }
}

INSTANTIATE_TEST_SUITE_P(ConnectivityTest, LinkLossTest,
                         ::testing::Values(LinkLossCase{"OnTheLoadingScreen", Scene::Loading, false},
                                           LinkLossCase{"WhilePlaying", Scene::InGame, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ConnectivityTest, ARepeatedReportOfALostLinkChangesNothing)
{
    const auto engine = radio->AddEngine();
    ConnectThroughLoadingScreen();
    states.clear();
    engine->DropLink();
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 1.0));
    harness.RunFrames(3);

    // Raises the train's event by hand after the loss has already been handled. With the state at
    // Disconnected, the report must be dropped: no further state, sound or dialog.
    TavoManager::Instance()->TrainDisconnected.Invoke();
    harness.RunFrames(3);
    EXPECT_EQ(states, States{ConnectionState::Disconnected});
    EXPECT_EQ(ErrorSounds(), 1);
    EXPECT_EQ(LoadedCount(Scene::EngineError), 1);
}

TEST_F(ConnectivityTest, ConfirmingTheBluetoothErrorRetriesOneSecondLater)
{
    radio->AddEngine();
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0));
    harness.RunFrames(2);
    // The radio is repaired before the confirm, so the retry, once it starts, can succeed.
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Success;

    Dialog(Scene::BluetoothError)->PressConfirm();
    // Brackets the delay from both sides: with a delay of d seconds, the state is read at d -
    // 0.05, where nothing may have started, and at d + 0.05, where the retry must be running.
    harness.RunFor(TavoConnectivity::RetryDelaySeconds - 0.05);
    EXPECT_EQ(states.back(), ConnectionState::Disconnected);
    harness.RunFor(0.1);
    EXPECT_EQ(states.back(), ConnectionState::Connecting);
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
    EXPECT_EQ(LoadedCount(Scene::BluetoothError), 0);
}

TEST_F(ConnectivityTest, HomeOnTheErrorDialogLeavesForTheMainMenuWithoutARetry)
{
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0));
    harness.RunFrames(2);

    Dialog(Scene::BluetoothError)->PressHome();
    harness.RunFor(3.0);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(LoadedCount(Scene::MainMenu), 1);
    // The single line belongs to the first, failed attempt; a retry behind the main menu would
    // raise the count to 2.
    EXPECT_EQ(log.Count("Trying to initialize Bluetooth."), 1u);
}

TEST_F(ConnectivityTest, PauseDropsTheLinkWithoutADialogAndResumeConnectsAgainOneSecondLater)
{
    radio->AddEngine();
    ConnectThroughLoadingScreen();
    states.clear();

    // Pausing gives up the link and shuts Bluetooth down. This is deliberate and no failure, so no
    // state, sound or dialog may follow.
    engine::Engine::SetApplicationPaused(true);
    harness.RunFor(1.0);
    EXPECT_FALSE(TavoConnectivity::IsTrainConnected());
    EXPECT_TRUE(radio->ConnectedAddresses().empty());
    EXPECT_FALSE(BluetoothImplementation::IsInitialized());
    EXPECT_TRUE(states.empty()) << "the component detached before it dropped the link";
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(ErrorSounds(), 0);

    engine::Engine::SetApplicationPaused(false);
    // The same bracket as for a confirmed retry, counted here from the moment of resuming: silent
    // at 0.05 seconds before the delay ends, connecting at 0.05 seconds after it.
    harness.RunFor(TavoConnectivity::RetryDelaySeconds - 0.05);
    EXPECT_TRUE(states.empty());
    harness.RunFor(0.1);
    EXPECT_EQ(states, States{ConnectionState::Connecting});
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
    // Pausing detached the component from the train's events, so the new connection has to attach
    // it again, or the next loss would be missed.
    EXPECT_TRUE(connectivity->IsSubscribedToTrainEvents());
}

TEST_F(ConnectivityTest, PauseAndResumeDoNothingWhileThePermissionsAreMissing)
{
    radio->AddEngine();
    UseAndroid(31);
    GrantBluetoothPermissions();
    ConnectThroughLoadingScreen();
    states.clear();
    // Taken away after the connection is made. Pause and resume check the permissions first and,
    // with one missing, leave the existing link as it is.
    harness.Permissions().granted[Permissions::BLUETOOTH_CONNECT] = false;

    engine::Engine::SetApplicationPaused(true);
    harness.RunFor(1.0);
    engine::Engine::SetApplicationPaused(false);
    harness.RunFor(2.0);
    EXPECT_TRUE(TavoConnectivity::IsTrainConnected());
    EXPECT_TRUE(states.empty());
}

TEST_F(ConnectivityTest, ASecondPrepareAndConnectOnlyWarns)
{
    radio->AddEngine();
    OpenScreen(Scene::Loading);
    // The first attempt is still running, so this call must log its warning and return without
    // touching that attempt.
    connectivity->PrepareBluetoothAndConnect();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Aborted Bluetooth connection attempt because another one is still in progress."));
    ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));

    // Refused for another reason and with another warning: by now the train is connected and no
    // attempt is pending.
    connectivity->PrepareBluetoothAndConnect();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted Bluetooth connection attempt because train is already connected."));
    harness.RunFor(6.0);
    EXPECT_EQ(states, (States{ConnectionState::Connecting, ConnectionState::Connected}));
    // Neither extra call got as far as initializing Bluetooth, so the only line is from the
    // screen's own attempt.
    EXPECT_EQ(log.Count("Trying to initialize Bluetooth."), 1u);
}

TEST_F(ConnectivityTest, DisconnectAndCleanUpDropsTheLinkSilently)
{
    radio->AddEngine();
    ConnectThroughLoadingScreen();
    states.clear();

    connectivity->DisconnectAndCleanUp();
    harness.RunFor(1.0);
    EXPECT_FALSE(TavoConnectivity::IsTrainConnected());
    // Once the component is detached, the end of the link does not reach it, which is why no
    // Disconnected state is recorded and no error dialog opens.
    EXPECT_FALSE(connectivity->IsSubscribedToTrainEvents());
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(LoadedCount(Scene::EngineError), 0);
}

TEST_F(ConnectivityTest, ARetryScheduledBeforeTheScreenEndsDoesNotRunOnTheGoneComponent)
{
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    OpenScreen(Scene::Loading);
    ASSERT_TRUE(RunUntilState(ConnectionState::Disconnected, 2.0));
    harness.RunFrames(2);
    Dialog(Scene::BluetoothError)->PressConfirm();
    // Leaves the loading screen while the retry is still waiting for its delay, so the component
    // that scheduled it is gone before the retry comes due.
    OpenScreen(Scene::MainMenu);
    // Removes the first attempt's line, so finding it again would prove that the retry ran.
    log.Clear();

    harness.RunFor(2.0);
    EXPECT_FALSE(log.Contains("Trying to initialize Bluetooth."));
    // The list still ends with the first failure; a retry that ran would have added Connecting.
    EXPECT_EQ(states.back(), ConnectionState::Disconnected);
}
