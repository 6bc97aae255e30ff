/*
 * Collects the devices the adapter reports and, in a polling task, compares their names with the
 * target's. A match stops the scan, clears the shared state and hands a ConnectionInfo to the
 * callback given to ScanForTrain. All methods are static and share one State, so there is one scan
 * at a time.
 */
#include "toytrain/link/Scanner.h"

#include <optional>

#include "common/Errors.h"
#include "engine/StaticResets.h"
#include "engine/AppTasks.h"
#include "toytrain/link/BluetoothImplementation.h"

namespace toytrain::link {

// ScannerRoutine doubles as the scanning flag: it holds a handle exactly while a scan counts as
// active.
struct Scanner::State {
    std::vector<DeviceSignature> Devices;
    std::optional<engine::TaskHandle> ScannerRoutine;
    std::optional<TavoZentraTrainConfig> TargetTrainConfig;
    CompleteCallback OnCompleteCallback;
};

Scanner::State& Scanner::Current()
{
    return engine::ResettableStatic<State>();
}

bool Scanner::IsScanning() { return Current().ScannerRoutine.has_value(); }

const std::vector<DeviceSignature>& Scanner::Devices() { return Current().Devices; }

void Scanner::ScanForTrain(CompleteCallback onComplete)
{
    auto& state = Current();
    // Tested before anything is written, so a refused call leaves the running scan's callback and
    // devices as they were.
    if (IsScanning()) throw common::InvalidOperationError("Scan already in progress.");
    state.TargetTrainConfig = TavoZentraTrainConfig();
    state.OnCompleteCallback = std::move(onComplete);
    state.Devices = {};
    BluetoothImplementation::StartDeviceScan(&Scanner::OnFoundDevice);
    state.ScannerRoutine = engine::AppTasks::Start(LookForTargetInDevices());
}

// Does nothing without a scan. The complete callback is not called, and the devices found so far
// stay readable until the next scan starts.
void Scanner::StopScanning()
{
    auto& state = Current();
    if (!state.ScannerRoutine) return;
    BluetoothImplementation::StopDeviceScan();
    state.ScannerRoutine->Stop();
    state.ScannerRoutine.reset();
}

void Scanner::OnFoundDevice(const DeviceSignature& device)
{
    if (!IsScanning()) return;
    Current().Devices.push_back(device);
}

// Each walk starts again at the first report. A device reported 0.3 s after the first walk is
// found by the one at about 0.5 s.
engine::Task Scanner::LookForTargetInDevices()
{
    while (true) {
        const auto& state = Current();
        for (const auto& device : state.Devices) {
            if (state.TargetTrainConfig && state.TargetTrainConfig->HasSameNameAs(device.Name)) {
                OnFoundTarget(device);
                co_return;
            }
        }
        co_await engine::WaitForSeconds(LookUpIntervalSeconds);
    }
}

// Takes the device by value: the caller's reference points into Devices, which is emptied below.
void Scanner::OnFoundTarget(DeviceSignature device)
{
    auto& state = Current();
    StopScanning();
    const ConnectionInfo info(std::move(device), state.TargetTrainConfig.value_or(TavoZentraTrainConfig()));
    // The callback is moved out and the state cleared before the call, so the callback can start a
    // new scan without having its fresh state wiped afterwards.
    auto callback = std::move(state.OnCompleteCallback);
    state.TargetTrainConfig.reset();
    state.OnCompleteCallback = nullptr;
    state.Devices = {};
    if (callback) callback(info);
}

}  // namespace toytrain::link
