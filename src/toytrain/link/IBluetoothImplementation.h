#pragma once

#include <functional>
#include <string>

#include "common/Bytes.h"
#include "engine/Task.h"
#include "toytrain/link/CharacteristicSignature.h"
#include "toytrain/link/DeviceSignature.h"

namespace toytrain::link {

/// The one small interface through which the link speaks to the platform's BLE central.
/// Every callback arrives on the main thread.
class IBluetoothImplementation {
public:
    using DeviceFoundCallback = std::function<void(const DeviceSignature&)>;
    using CharacteristicFoundCallback = std::function<void(const CharacteristicSignature&)>;
    using DisconnectedCallback = std::function<void()>;
    using DataReceivedCallback = std::function<void(const common::Bytes&)>;
    /// Called once an acknowledged write was confirmed; the text names the characteristic.
    using ResponseCallback = std::function<void(const std::string&)>;

    virtual ~IBluetoothImplementation() = default;

    /// Ends when the platform has answered, successfully or not; see `IsInitialized`.
    virtual engine::Task Init() = 0;
    virtual void Deinit() = 0;
    virtual void StartDeviceScan(DeviceFoundCallback onDeviceFound) = 0;
    virtual void StopDeviceScan() = 0;
    virtual void Connect(const std::string& address, CharacteristicFoundCallback onCharacteristicFound,
                         DisconnectedCallback onDisconnected) = 0;
    /// Disconnects every connected peripheral.
    virtual void Disconnect() = 0;
    virtual void SubscribeCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                                         DataReceivedCallback onDataReceived) = 0;
    /// Unacknowledged write.
    virtual void WriteCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                                     const common::Bytes& data) = 0;
    /// Acknowledged write; `onResponse` may be empty. The callback comes before the data.
    virtual void WriteCharacteristicAndListenForResponse(const std::string& address,
                                                         const CharacteristicSignature& characteristic,
                                                         ResponseCallback onResponse, const common::Bytes& data) = 0;
    /// Whether the last initialisation succeeded and no de-initialisation followed it.
    virtual bool IsInitialized() const = 0;
};

}  // namespace toytrain::link
