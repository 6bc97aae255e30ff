/*
 * Brings the adapter up and opens a link by running the harness until a condition holds, and turns
 * each wait that runs out into an exception. The characteristic callback only raises a flag, which
 * the harness's wait then notices.
 */
#include "testing/link/DirectConnection.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::link::testing {

void DirectConnection::InitializeBluetooth(engine::testing::Harness& harness)
{
    // The second test catches an initialisation that ends in time but leaves the adapter
    // uninitialised.
    if (!harness.RunToEnd(BluetoothImplementation::Init(), InitializationLimitSeconds) ||
        !BluetoothImplementation::IsInitialized()) {
        throw std::runtime_error("the BLE adapter did not initialise");
    }
}

void DirectConnection::Connect(engine::testing::Harness& harness, const sim::SimulatedTrainEngine& engine,
                               std::function<void()> onDisconnected)
{
    InitializeBluetooth(harness);
    // Captured by value as a shared pointer, so a characteristic report that arrives after this
    // function has returned or thrown still writes to live memory.
    auto writeFound = std::make_shared<bool>(false);
    BluetoothImplementation::Connect(
        engine.Address(),
        [writeFound](const CharacteristicSignature& c) {
            if (TavoZentraTrainConfig().HasSameWriteCharacteristic(c.CharacteristicId)) *writeFound = true;
        },
        [onDisconnected = std::move(onDisconnected)] {
            if (onDisconnected) onDisconnected();
        });
    if (!harness.RunUntil([&] { return *writeFound; }, WriteCharacteristicLimitSeconds)) {
        throw std::runtime_error("the simulated engine's write characteristic was not reported");
    }
}

}  // namespace toytrain::link::testing
