#pragma once

#include <functional>
#include <vector>

#include "engine/Task.h"
#include "toytrain/link/ConnectionInfo.h"
#include "toytrain/link/DeviceSignature.h"

namespace toytrain::link {

/// Runs the device scan and looks for the engine's name among the reported devices. When several
/// devices carry the name, the one reported first wins. No time-out of its own.
class Scanner {
public:
    using CompleteCallback = std::function<void(const ConnectionInfo&)>;

    /// Seconds of game time between two walks over the reported devices.
    static constexpr double LookUpIntervalSeconds = 0.25;

    /// Refuses with `common::InvalidOperationError` "Scan already in progress." while scanning.
    static void ScanForTrain(CompleteCallback onComplete);
    static void StopScanning();
    /// The adapter's per-device callback; ignored while no scan is active.
    static void OnFoundDevice(const DeviceSignature& device);
    static bool IsScanning();
    /// Every report since the scan began, in arrival order, duplicates included.
    static const std::vector<DeviceSignature>& Devices();

private:
    struct State;
    static State& Current();
    static engine::Task LookForTargetInDevices();
    static void OnFoundTarget(DeviceSignature device);
};

}  // namespace toytrain::link
