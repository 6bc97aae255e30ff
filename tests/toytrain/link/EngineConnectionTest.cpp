/*
 * Runs the connection helper against a virtual radio, once through the manager and once through
 * the communicator. With an engine in range, connecting and probing must end well inside the
 * helper's own limits; with none in range, the helper must use up its limit and then throw an
 * error that names the failed step. Elapsed times are differences between readings of the engine
 * clock.
 */
#include "testing/link/EngineConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Time.h"
#include "LinkTestBed.h"
#include "toytrain/link/TavoManager.h"

using namespace toytrain;
using namespace toytrain::link;
using link::testing::ConnectThrough;
using link::testing::EngineConnection;
using link::testing::LinkTest;

namespace {
class EngineConnectionTest : public LinkTest, public ::testing::WithParamInterface<ConnectThrough> {
protected:
    EngineConnectionTest()
    {
        // The manager repeats the communicator's events only once woken, as the app's screens do.
        if (GetParam() == ConnectThrough::Manager) TavoManager::Instance()->Wake();
    }
};
}  // namespace

TEST_P(EngineConnectionTest, AnEngineInRangeIsConnectedAndProbedWellWithinTheNamedLimits)
{
    const auto engine = radio->AddEngine();
    const double start = engine::Time::realtimeAsDouble();
    const auto train = EngineConnection::Connect(harness, GetParam());
    const double connectedAfter = engine::Time::realtimeAsDouble() - start;
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->DeviceAddress(), engine->Address());
    // Half the limit leaves a margin: a connection that has grown slower fails here before the
    // helper itself starts to time out.
    EXPECT_LT(connectedAfter, EngineConnection::InRangeConnectsWithinSeconds / 2);

    EngineConnection::AwaitProbe(harness, train);
    EXPECT_TRUE(train->Initialized());
    EXPECT_LT(engine::Time::realtimeAsDouble() - start,
              EngineConnection::InRangeConnectsWithinSeconds + EngineConnection::ProbeEndsWithinSeconds / 2);
}

TEST_P(EngineConnectionTest, WithNoEngineInRangeConnectingFailsAfterTheLimitNamingTheStep)
{
    const double start = engine::Time::realtimeAsDouble();
    try {
        EngineConnection::ConnectAndProbe(harness, GetParam());
        // FAIL records the failure and returns from the test; it raises no runtime_error that the
        // handler below could mistake for the expected one.
        FAIL() << "connected without an engine";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "the simulated engine did not connect");
    }
    EXPECT_GE(engine::Time::realtimeAsDouble() - start, EngineConnection::InRangeConnectsWithinSeconds);
}

TEST_P(EngineConnectionTest, ProbingWithoutATrainFailsClearly)
{
    EXPECT_THROW(EngineConnection::AwaitProbe(harness, nullptr), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(BothWays, EngineConnectionTest,
                         ::testing::Values(ConnectThrough::Manager, ConnectThrough::Communicator),
                         [](const auto& info) {
                             return info.param == ConnectThrough::Manager ? "ThroughTheManager" : "ThroughTheCommunicator";
                         });
