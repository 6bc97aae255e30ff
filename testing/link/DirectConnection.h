#pragma once

#include <functional>

#include "sim/SimulatedTrainEngine.h"
#include "testing/Harness.h"

namespace toytrain::link::testing {

/// Brings the BLE adapter up and links it straight to a simulated engine, with no scan and no
/// connected-train object, for tests and tools that work at the adapter's level. Failures throw
/// `std::runtime_error`.
class DirectConnection {
public:
    static constexpr double InitializationLimitSeconds = 1.0;
    static constexpr double WriteCharacteristicLimitSeconds = 2.0;

    /// Runs the adapter's initialisation to its end.
    static void InitializeBluetooth(engine::testing::Harness& harness);
    /// Initialises the adapter, connects to the engine and runs until its write characteristic
    /// is reported. `onDisconnected` hears the adapter's disconnection report.
    static void Connect(engine::testing::Harness& harness, const sim::SimulatedTrainEngine& engine,
                        std::function<void()> onDisconnected = {});
};

}  // namespace toytrain::link::testing
