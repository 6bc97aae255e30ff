/*
 * Follows a connection attempt through its stages, permissions, Bluetooth initialisation and
 * connection, and checks that it ends in one reported outcome or, when cleaned up or dropped, in
 * none. An attempt is created with two time limits, given its callbacks and then begun; the
 * callbacks append to a list that the tests wait on. Log lines serve as markers of the stage
 * reached, which is why the fixture keeps information lines on. The rest is timing: the radio's
 * delays are chosen to fall inside or beyond the limits.
 */
#include "toytrain/link/TavoConnectionAttempt.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "ConnectionStackTestBed.h"
#include "engine/Time.h"
#include "engine/AppTasks.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"

using namespace toytrain;
using namespace toytrain::link;
using common::LogLevel;
using link::testing::ConnectionStackTest;
using platform::PermissionResult;

namespace {
// The connectivity component's limits.
constexpr float InitializationTimeoutSeconds = 5.0f;
// Waits and radio delays further down are derived from this value so that they stay on the right
// side of the limit.
constexpr float ConnectionTimeoutSeconds = 5.0f;

class AttemptTest : public ConnectionStackTest {
protected:
    // The callbacks are set before the attempt is handed out because Begin may pass through stages
    // within the call. The returned pointer owns the attempt, and one test drops it to end the
    // attempt's work.
    std::shared_ptr<TavoConnectionAttempt> NewAttempt()
    {
        auto attempt = TavoConnectionAttempt::Create(InitializationTimeoutSeconds,
                                                     ConnectionTimeoutSeconds);
        attempt->SuccessCallback = [this] { outcomes.push_back("success"); };
        attempt->ErrorCallback = [this](TavoConnectionErrorKind kind) { outcomes.push_back(ToString(kind)); };
        return attempt;
    }

    // Any outcome ends the wait, also one left from before, so a test with a second attempt clears
    // the list first.
    bool RunUntilOutcome(double timeoutSeconds)
    {
        return harness.RunUntil([&] { return !outcomes.empty(); }, timeoutSeconds);
    }

    std::vector<std::string> outcomes;
};
}  // namespace

// No frame runs between Begin and the first checks, so permission check and start of
// initialisation both happen inside the call.
TEST_F(AttemptTest, PermissionsGrantedAlreadyLeadIntoInitialisationWithinBegin)
{
    radio->AddEngine();
    UseAndroid(31);
    GrantBluetoothPermissions();
    auto attempt = NewAttempt();
    attempt->Begin();
    EXPECT_TRUE(harness.Permissions().requested.empty()) << "no system dialog";
    EXPECT_TRUE(log.Contains("Trying to initialize Bluetooth."));
    EXPECT_TRUE(attempt->IsActiveAttempt());

    ASSERT_TRUE(RunUntilOutcome(3.0));
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(attempt->IsActiveAttempt());
    EXPECT_TRUE(TavoManager::IsTrainConnected());
}

namespace {
// The stage an attempt has reached when it is cleaned up.
enum class Stage { Permissions, Initialization, Connection };

struct CleanUpCase {
    std::string name;
    Stage stage;
    /// The line the attempt would have written next had it not been cleaned up.
    std::string nextLine;
};

// Found by GoogleTest when it prints a parameter, which would otherwise appear as raw bytes.
void PrintTo(const CleanUpCase& c, std::ostream* os) { *os << c.name; }

class CleanUpTest : public AttemptTest, public ::testing::WithParamInterface<CleanUpCase> {};
}  // namespace

// Each case leaves something under way that still answers after the clean-up: the permission
// dialog, the initialisation or the connection. None of these answers may lead to an outcome or to
// the next stage's log line.
TEST_P(CleanUpTest, AnAttemptCleanedUpIgnoresWhatItStillHears)
{
    const auto& c = GetParam();
    radio->AddEngine();
    // Long enough for the half second run in the initialisation case to end in the middle of that
    // stage.
    radio->initializeSeconds = 1.0;
    if (c.stage == Stage::Permissions) {
        UseAndroid(30);
        // The grant is queued but no frame runs before CleanUp, so it arrives at an attempt that
        // has already ended.
        harness.Permissions().scriptedAnswers[Permissions::ACCESS_FINE_LOCATION].push_back(PermissionResult::Granted);
    }
    // Compared with the count at the end, so handlers registered by others do not matter.
    const auto linkLossHandlers = Communicator::TrainDisconnected().Count();
    auto attempt = NewAttempt();
    attempt->Begin();
    if (c.stage == Stage::Initialization) harness.RunFor(0.5);
    if (c.stage == Stage::Connection) {
        ASSERT_TRUE(harness.RunUntil([&] { return log.Contains("Trying to connect to train."); }, 3.0));
    }

    attempt->CleanUp();
    // Longer than either 5 s limit, so a timer left running would have expired and been logged.
    harness.RunFor(8.0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(log.Contains(c.nextLine));
    EXPECT_FALSE(attempt->IsActiveAttempt());
    EXPECT_EQ(Communicator::TrainDisconnected().Count(), linkLossHandlers) << "no longer listens for a link loss";
}

// The last argument turns the case's name into the test's name, so names may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(AttemptTest, CleanUpTest,
                         ::testing::Values(CleanUpCase{"WhileThePermissionIsAskedFor", Stage::Permissions,
                                                       "Trying to initialize Bluetooth."},
                                           CleanUpCase{"WhileBluetoothInitialises", Stage::Initialization,
                                                       "Trying to connect to train."},
                                           CleanUpCase{"WhileConnecting", Stage::Connection,
                                                       "Connecting to train timed out."}),
                         [](const auto& info) { return info.param.name; });

// The radio never answers, so the time limit alone could end this attempt. Running 6 s past the
// release of the only reference shows that the 5 s timer went with it.
TEST_F(AttemptTest, DroppingTheAttemptEndsItsStages)
{
    radio->AddEngine();
    radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Never;
    auto attempt = NewAttempt();
    attempt->Begin();
    harness.RunFrames(2);
    attempt.reset();
    harness.RunFor(6.0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(log.Contains("Failed to initialize Bluetooth."));
}

TEST_F(AttemptTest, AnEngineThatWouldConnectAfterTheLimitCountsAsATimeOut)
{
    radio->AddEngine();
    // One second more than the limit, so the engine would answer at 6 s while the attempt gives up
    // at 5 s.
    radio->connectSeconds = ConnectionTimeoutSeconds + 1.0;
    auto attempt = NewAttempt();
    attempt->Begin();
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains("Trying to connect to train."); }, 1.0));
    const double connecting = engine::Time::realtimeAsDouble();

    ASSERT_TRUE(RunUntilOutcome(7.0));
    EXPECT_EQ(outcomes, std::vector<std::string>{"ConnectionError"});
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - connecting, ConnectionTimeoutSeconds, 0.05);
    // Passes the moment at which the pending connection would have come about, to show that giving
    // up also cancelled it.
    harness.RunFor(3.0);
    EXPECT_FALSE(TavoManager::IsTrainConnected()) << "stopping the attempt disconnected the pending link";
    EXPECT_TRUE(radio->ConnectedAddresses().empty());
}

TEST_F(AttemptTest, ALinkDroppedDuringDiscoveryEndsTheAttemptAtOnceAsAConnectionError)
{
    const auto engine = radio->AddEngine();
    const auto linkLossHandlers = Communicator::TrainDisconnected().Count();
    auto attempt = NewAttempt();
    attempt->Begin();
    ASSERT_TRUE(harness.RunUntil([&] { return engine->IsConnected(); }, 3.0));
    // Makes sure the drop falls between link and discovery, before there is a connected train to
    // lose.
    ASSERT_FALSE(TavoManager::IsTrainConnected()) << "the write characteristic is not reported yet";

    engine->DropLink();
    // Far below the 5 s limit, so an outcome here comes from the drop itself and not from the
    // time-out.
    ASSERT_TRUE(RunUntilOutcome(0.5));
    EXPECT_EQ(outcomes, std::vector<std::string>{"ConnectionError"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Train disconnected while connecting."));
    EXPECT_FALSE(attempt->IsActiveAttempt());
    EXPECT_EQ(Communicator::TrainDisconnected().Count(), linkLossHandlers);

    // Waits beyond the limit: the timer must have been stopped, or a second outcome and the
    // time-out line would follow.
    harness.RunFor(ConnectionTimeoutSeconds + 1.0);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(log.Contains("Connecting to train timed out."));
    EXPECT_FALSE(radio->IsScanning());
    EXPECT_FALSE(TavoManager::IsTrainConnected());
}

TEST_F(AttemptTest, WithAnEngineConnectedAlreadyTheAttemptSucceedsWithoutInitialising)
{
    radio->AddEngine();
    auto first = NewAttempt();
    first->Begin();
    ASSERT_TRUE(RunUntilOutcome(3.0));
    // Both are emptied so that the checks below concern the second attempt alone.
    outcomes.clear();
    log.Clear();

    auto second = NewAttempt();
    second->Begin();
    ASSERT_TRUE(RunUntilOutcome(0.5));
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(log.Contains("Trying to initialize Bluetooth."));
}

// No engine is in range at first, so the scan started here is still running when the attempt
// starts its own. That one is refused and logged as an exception, yet the attempt keeps waiting
// and succeeds once the earlier scan finds the engine.
TEST_F(AttemptTest, AScanLeftRunningByAnEarlierAttemptDoesNotStallTheNext)
{
    engine::AppTasks::Start(BluetoothImplementation::Init());
    ASSERT_TRUE(harness.RunUntil([] { return BluetoothImplementation::IsInitialized(); }, 1.0));
    Communicator::TryConnectToTrain();
    auto attempt = NewAttempt();
    attempt->Begin();
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains("Trying to connect to train."); }, 1.0));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Scan already in progress."));

    radio->AddEngine();
    ASSERT_TRUE(RunUntilOutcome(5.0));
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}
