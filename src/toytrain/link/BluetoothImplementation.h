/*
 * Gives the link code static access to a single BLE adapter, so callers need not hold or pass one.
 * Callers initialise first, then scan, connect, and subscribe or write using the address the scan
 * reported. Results come back through the callbacks handed in, not through return values.
 */
#pragma once

#include <string>

#include "toytrain/link/IBluetoothImplementation.h"

namespace toytrain::link {

/// The process-wide entry to the BLE adapter: the operations of `IBluetoothImplementation` as
/// static functions, forwarded to one `DefaultBluetoothImplementation` made on first use.
class BluetoothImplementation {
public:
    // The size the default adapter asks for on iOS once its initialisation has been answered.
    static constexpr int BLUETOOTH_MAXIMUM_TRANSMISSION_UNIT = 32;

    static engine::Task Init();
    static void Deinit();
    static void StartDeviceScan(IBluetoothImplementation::DeviceFoundCallback onDeviceFound);
    static void StopDeviceScan();
    static void Connect(const std::string& address,
                        IBluetoothImplementation::CharacteristicFoundCallback onCharacteristicFound,
                        IBluetoothImplementation::DisconnectedCallback onDisconnected);
    static void Disconnect();
    static void SubscribeCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                                        IBluetoothImplementation::DataReceivedCallback onDataReceived);
    static void WriteCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                                    const common::Bytes& data);
    static void WriteCharacteristicAndListenForResponse(const std::string& address,
                                                        const CharacteristicSignature& characteristic,
                                                        IBluetoothImplementation::ResponseCallback onResponse,
                                                        const common::Bytes& data);
    // Even this query makes the adapter when there is none; the answer is then false, since a new
    // one starts uninitialised.
    static bool IsInitialized();

private:
    static IBluetoothImplementation& Implementation();
};

}  // namespace toytrain::link
