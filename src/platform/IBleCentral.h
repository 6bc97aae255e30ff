#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/Log.h"

namespace toytrain::platform {

/// The phone's Bluetooth LE central. Addresses and UUIDs are texts as the stack gives them
/// (UUIDs in short or full form, any case).
///
/// Threads: the app makes every call on the main thread (the one that runs `engine::Engine::Tick`).
/// Every callback runs on the main thread too, in the input step of a later frame, never inside
/// the call that caused it: a backend whose stack answers on its own threads, or synchronously
/// inside a call (as Qt does for a missing adapter), hands each callback to
/// `engine::MainThread::Post`. A callback may call the central again.
class IBleCentral {
public:
    using AddressCallback = std::function<void(const std::string& address)>;
    /// A peripheral seen while scanning; `name` is absent when it advertises none.
    using DeviceCallback = std::function<void(const std::string& address, const std::optional<std::string>& name)>;
    using AdvertisingCallback = std::function<void(const std::string& address, const std::optional<std::string>& name,
                                                   int rssi, const common::Bytes& manufacturerData)>;
    using ServiceCallback = std::function<void(const std::string& address, const std::string& serviceUuid)>;
    using CharacteristicCallback = std::function<void(const std::string& address, const std::string& serviceUuid,
                                                      const std::string& characteristicUuid)>;
    using NotificationStateCallback = std::function<void(const std::string& address, const std::string& characteristicUuid)>;
    using DataCallback = std::function<void(const std::string& address, const std::string& characteristicUuid,
                                            const common::Bytes& data)>;
    using WrittenCallback = std::function<void(const std::string& characteristicUuid)>;
    using MtuCallback = std::function<void(const std::string& address, int mtu)>;

    struct ScanOptions {
        /// Only peripherals advertising one of these services; empty for every device.
        std::vector<std::string> serviceUuids;
        bool rssiOnly = false;
        bool clearPeripheralList = false;
        int recordType = 0xFF;
    };

    struct ConnectCallbacks {
        AddressCallback connected;
        ServiceCallback serviceFound;
        CharacteristicCallback characteristicFound;
        AddressCallback disconnected;
    };

    virtual ~IBleCentral() = default;

    /// Exactly one of `onSuccess` or `onError` is called (unless the stack never answers).
    virtual void Initialize(bool asCentral, bool asPeripheral, std::function<void()> onSuccess,
                            std::function<void(const std::string& error)> onError) = 0;
    virtual void Deinitialize(std::function<void()> onComplete) = 0;

    /// Reports advertising peripherals until `StopScan`, repeatedly, duplicates included.
    virtual void ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                                    AdvertisingCallback onAdvertisingData) = 0;
    virtual void StopScan() = 0;

    /// Connects and discovers: `characteristicFound` once per characteristic; `disconnected`
    /// when a pending or established connection ends for any reason.
    virtual void ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks) = 0;
    virtual void DisconnectAll() = 0;

    virtual void SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                         const std::string& characteristicUuid,
                                         NotificationStateCallback onNotificationState, DataCallback onData) = 0;

    /// Writes `length` bytes of `data`. With response, `onWritten` is called once the peripheral
    /// confirmed the write; without, nothing confirms it.
    virtual void WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                                     const std::string& characteristicUuid, const common::Bytes& data, int length,
                                     bool withResponse, WrittenCallback onWritten) = 0;

    virtual void RequestMtu(const std::string& address, int mtu, MtuCallback onMtu) = 0;

    /// The one rule of every backend for a write's length: from 0 to the size of its data, else
    /// the write is refused (nothing is sent, nothing confirms it) and the refusal logged.
    static bool LengthFits(const common::Bytes& data, int length, const std::string& characteristicUuid)
    {
        if (length >= 0 && static_cast<std::size_t>(length) <= data.size()) return true;
        common::Log::Error("A write of {0} bytes to {1} was refused: its data holds {2}.", length, characteristicUuid,
                           data.size());
        return false;
    }
};

}  // namespace toytrain::platform
