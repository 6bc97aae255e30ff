/*
 * Connects the link by one of two routes and then waits on the harness, asking the same route for
 * the result: the manager's view of the train or the communicator's. Both routes bring the adapter
 * up before they ask for a connection and end in `AwaitConnected`, which fetches the train only
 * once it is present. The probe wait then works on the train that was returned.
 */
#include "testing/link/EngineConnection.h"

#include <stdexcept>

#include "engine/AppTasks.h"
#include "testing/link/DirectConnection.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"
#include "toytrain/link/TavoManager.h"

namespace toytrain::link::testing {

namespace {

bool IsConnected(ConnectThrough through)
{
    return through == ConnectThrough::Manager ? TavoManager::IsTrainConnected()
                                              : Communicator::ConnectedTrain().IsPresent();
}

std::shared_ptr<Train> ConnectedTrain(ConnectThrough through)
{
    return through == ConnectThrough::Manager ? TavoManager::ConnectedTrain().Get()
                                              : Communicator::ConnectedTrain().Get();
}

}  // namespace

std::shared_ptr<Train> EngineConnection::Connect(engine::testing::Harness& harness, ConnectThrough through)
{
    if (through == ConnectThrough::Manager) {
        // The initialisation is started as an app task and not run to its end here, so its
        // progress is watched through the adapter's flag. The manager is asked to connect only
        // after that flag is set.
        engine::AppTasks::Start(BluetoothImplementation::Init());
        if (!harness.RunUntil([] { return BluetoothImplementation::IsInitialized(); }, InitializationLimitSeconds)) {
            throw std::runtime_error("the BLE adapter did not initialise");
        }
        TavoManager::Instance()->ConnectToTrain();
    } else {
        DirectConnection::InitializeBluetooth(harness);
        Communicator::Wake();
        Communicator::TryConnectToTrain();
    }
    return AwaitConnected(harness, through);
}

std::shared_ptr<Train> EngineConnection::ConnectAndProbe(engine::testing::Harness& harness, ConnectThrough through)
{
    auto train = Connect(harness, through);
    AwaitProbe(harness, train);
    return train;
}

std::shared_ptr<Train> EngineConnection::AwaitConnected(engine::testing::Harness& harness, ConnectThrough through,
                                                        double limitSeconds)
{
    if (!harness.RunUntil([through] { return IsConnected(through); }, limitSeconds)) {
        throw std::runtime_error("the simulated engine did not connect");
    }
    return ConnectedTrain(through);
}

void EngineConnection::AwaitProbe(engine::testing::Harness& harness, const std::shared_ptr<Train>& train)
{
    // The wait below dereferences the train each time its condition is tested, so a null train has
    // to be refused first.
    if (!train) throw std::runtime_error("there is no connected train to probe");
    // `Initialized` on the train stands for the end of its tag probe, not for the state of the
    // adapter.
    if (!harness.RunUntil([&] { return train->Initialized(); }, ProbeEndsWithinSeconds)) {
        throw std::runtime_error("the connected train's tag probe did not finish");
    }
}

}  // namespace toytrain::link::testing
