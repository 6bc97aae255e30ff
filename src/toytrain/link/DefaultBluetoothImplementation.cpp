/*
 * Translates the link's adapter calls into calls on the platform's BLE central and reshapes the
 * central's callbacks into the link's own types. Only initialisation keeps state: a flag and a
 * generation number, shared with callbacks and the running task. Scans, connections, subscriptions
 * and writes are passed on without checking that flag, so the order of calls is up to the caller.
 */
#include "toytrain/link/DefaultBluetoothImplementation.h"

#include "common/Log.h"
#include "platform/Services.h"
#include "toytrain/link/BluetoothImplementation.h"

namespace toytrain::link {

using common::Log;
using platform::IBleCentral;
using platform::Services;

DefaultBluetoothImplementation::DefaultBluetoothImplementation() : _state(std::make_shared<State>()) {}

// Hands over a share of the state instead of using this object inside the coroutine, which may
// outlive it.
engine::Task DefaultBluetoothImplementation::Init() { return RunInit(_state); }

// Starts the platform's initialisation, then checks once a frame until either callback has
// answered. The outcome is left in the shared state; the task itself ends the same way for success
// and failure.
engine::Task DefaultBluetoothImplementation::RunInit(std::shared_ptr<State> state)
{
    Log::Info("Initializing bluetooth...");
    // Example: the first Init takes generation 1 and a Deinit raises it to 2. A late success for 1
    // then no longer matches, and isInitialized stays false.
    const unsigned generation = ++state->generation;
    // Belongs to this call alone. It is cleared even by an outdated answer, so the task of a
    // superseded initialisation still ends. An answer given inside Initialize itself skips the
    // wait entirely.
    auto pending = std::make_shared<bool>(true);
    Services::Ble().Initialize(
        true, false,
        [state, pending, generation] {
            Log::Info("Initializer successfully initialized bluetooth");
            if (state->generation == generation) state->isInitialized = true;
            *pending = false;
        },
        [state, pending, generation](const std::string& error) {
            Log::Info("Failed initializing bluetooth... {0}", error);
            if (state->generation == generation) state->isInitialized = false;
            *pending = false;
        });
    while (*pending) co_await engine::NextFrame{};
    // Only iOS needs a larger MTU asked for; Android's stack negotiates its own.
    if (Services::Device().Platform() == platform::PlatformKind::IOS) {
        Services::Ble().RequestMtu("", BluetoothImplementation::BLUETOOTH_MAXIMUM_TRANSMISSION_UNIT, nullptr);
    }
}

void DefaultBluetoothImplementation::Deinit()
{
    // Raised first, so that an initialisation still under way cannot set the flag again after it
    // is cleared below.
    ++_state->generation;
    _state->isInitialized = false;
    // The flag is already down by now; the completion callback only logs, and nobody waits for it.
    Services::Ble().Deinitialize([] { Log::Info("DeInitialize complete"); });
}

void DefaultBluetoothImplementation::StartDeviceScan(DeviceFoundCallback onDeviceFound)
{
    IBleCentral::ScanOptions options;
    options.serviceUuids = {};
    options.rssiOnly = false;
    options.clearPeripheralList = false;
    options.recordType = 0xFF;
    Services::Ble().ScanForPeripherals(
        options,
        [onDeviceFound = std::move(onDeviceFound)](const std::string& address, const std::optional<std::string>& name) {
            // The name is passed on as it came, so a device without one arrives with an empty
            // optional. The callback is called unchecked and must not be empty.
            onDeviceFound(DeviceSignature{name, address});
        },
        nullptr);
}

void DefaultBluetoothImplementation::StopDeviceScan() { Services::Ble().StopScan(); }

void DefaultBluetoothImplementation::Connect(const std::string& address,
                                             CharacteristicFoundCallback onCharacteristicFound,
                                             DisconnectedCallback onDisconnected)
{
    IBleCentral::ConnectCallbacks callbacks;
    // The link does not act on these two stages; it judges a connection by the characteristics
    // reported.
    callbacks.connected = [](const std::string&) {};
    callbacks.serviceFound = [](const std::string&, const std::string&) {};
    // The device address is dropped here, so the receiver has to know which device it is
    // connecting to. Both UUID texts are passed on without normalising their form or case.
    callbacks.characteristicFound = [onCharacteristicFound = std::move(onCharacteristicFound)](
                                        const std::string&, const std::string& serviceUuid,
                                        const std::string& characteristicUuid) {
        onCharacteristicFound(CharacteristicSignature{serviceUuid, characteristicUuid});
    };
    // Called unchecked as well, so the caller has to supply a real callback.
    callbacks.disconnected = [onDisconnected = std::move(onDisconnected)](const std::string&) { onDisconnected(); };
    Services::Ble().ConnectToPeripheral(address, std::move(callbacks));
}

// Takes no address: every link of the central is dropped, not just the one opened last.
void DefaultBluetoothImplementation::Disconnect() { Services::Ble().DisconnectAll(); }

void DefaultBluetoothImplementation::SubscribeCharacteristic(const std::string& address,
                                                             const CharacteristicSignature& characteristic,
                                                             DataReceivedCallback onDataReceived)
{
    // The first callback only logs the notification; the second delivers the payload without its
    // address and characteristic, so a listener to several characteristics needs a separate
    // callback for each.
    Services::Ble().SubscribeCharacteristic(
        address, characteristic.ServiceId, characteristic.CharacteristicId,
        [](const std::string& deviceAddress, const std::string& characteristicUuid) {
            Log::Info("Notification received. characteristicUUID: {0}, deviceAddress: {1}", characteristicUuid,
                      deviceAddress);
        },
        [onDataReceived = std::move(onDataReceived)](const std::string&, const std::string&,
                                                     const common::Bytes& data) { onDataReceived(data); });
}

void DefaultBluetoothImplementation::WriteCharacteristic(const std::string& address,
                                                         const CharacteristicSignature& characteristic,
                                                         const common::Bytes& data)
{
    // The false asks for no acknowledgement, so no callback is given and the caller gets no
    // confirmation from this call.
    Services::Ble().WriteCharacteristic(address, characteristic.ServiceId, characteristic.CharacteristicId, data,
                                        static_cast<int>(data.size()), false, nullptr);
}

void DefaultBluetoothImplementation::WriteCharacteristicAndListenForResponse(
    const std::string& address, const CharacteristicSignature& characteristic, ResponseCallback onResponse,
    const common::Bytes& data)
{
    // An acknowledged write always carries a callback, even when nobody listens for it.
    if (!onResponse) onResponse = [](const std::string&) {};
    // The true asks for an acknowledgement, which is what sets this apart from the plain write.
    Services::Ble().WriteCharacteristic(address, characteristic.ServiceId, characteristic.CharacteristicId, data,
                                        static_cast<int>(data.size()), true, std::move(onResponse));
}

}  // namespace toytrain::link
