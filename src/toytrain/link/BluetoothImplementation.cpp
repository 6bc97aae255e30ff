/*
 * Forwards each static call to one adapter object held in this file's static pointer. All calls go
 * through the same accessor, which makes the object on first need and registers its removal with
 * the static resets, so a call after a reset starts with a fresh, uninitialised adapter. Callbacks
 * are moved through, while addresses, signatures and data are passed on by reference.
 */
#include "toytrain/link/BluetoothImplementation.h"

#include <memory>

#include "engine/StaticResets.h"
#include "toytrain/link/DefaultBluetoothImplementation.h"

namespace toytrain::link {

namespace {
// Sole owner of the adapter; null until the first call and again after a static reset.
std::unique_ptr<IBluetoothImplementation> _implementation;
}  // namespace

IBluetoothImplementation& BluetoothImplementation::Implementation()
{
    // Creation and registration share one branch, so each new object comes with a registered
    // reset. The pointer's own address serves as the key, and it stays the same however often the
    // object is replaced.
    if (!_implementation) {
        _implementation = std::make_unique<DefaultBluetoothImplementation>();
        engine::StaticResets::Register(&_implementation, [] { _implementation.reset(); });
    }
    return *_implementation;
}

// The returned task holds the adapter's shared state rather than the adapter, so a reset while it
// waits does not leave it with a dangling object.
engine::Task BluetoothImplementation::Init() { return Implementation().Init(); }

void BluetoothImplementation::Deinit() { Implementation().Deinit(); }

void BluetoothImplementation::StartDeviceScan(IBluetoothImplementation::DeviceFoundCallback onDeviceFound)
{
    Implementation().StartDeviceScan(std::move(onDeviceFound));
}

void BluetoothImplementation::StopDeviceScan() { Implementation().StopDeviceScan(); }

void BluetoothImplementation::Connect(const std::string& address,
                                      IBluetoothImplementation::CharacteristicFoundCallback onCharacteristicFound,
                                      IBluetoothImplementation::DisconnectedCallback onDisconnected)
{
    Implementation().Connect(address, std::move(onCharacteristicFound), std::move(onDisconnected));
}

void BluetoothImplementation::Disconnect() { Implementation().Disconnect(); }

void BluetoothImplementation::SubscribeCharacteristic(const std::string& address,
                                                      const CharacteristicSignature& characteristic,
                                                      IBluetoothImplementation::DataReceivedCallback onDataReceived)
{
    Implementation().SubscribeCharacteristic(address, characteristic, std::move(onDataReceived));
}

void BluetoothImplementation::WriteCharacteristic(const std::string& address,
                                                  const CharacteristicSignature& characteristic,
                                                  const common::Bytes& data)
{
    Implementation().WriteCharacteristic(address, characteristic, data);
}

void BluetoothImplementation::WriteCharacteristicAndListenForResponse(
    const std::string& address, const CharacteristicSignature& characteristic,
    IBluetoothImplementation::ResponseCallback onResponse, const common::Bytes& data)
{
    Implementation().WriteCharacteristicAndListenForResponse(address, characteristic, std::move(onResponse), data);
}

bool BluetoothImplementation::IsInitialized() { return Implementation().IsInitialized(); }

}  // namespace toytrain::link
