#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>

#if TOYTRAIN_BLUEZ
class QDBusServiceWatcher;
#endif

#include "common/WeakSelf.h"
#include "platform/IBleCentral.h"

namespace toytrain::app {

/// The machine's Bluetooth LE central on Qt Bluetooth. Qt signals may fire inside the call that
/// caused them (a missing adapter does so); every callback is posted into the frame loop
/// through engine::MainThread, so it always arrives in a later frame, on the main thread.
class QtBleCentral : public QObject, public platform::IBleCentral {
    Q_OBJECT

public:
    static constexpr const char* NoAdapterError = "Cannot find valid Bluetooth adapter.";
    static constexpr const char* PoweredOffError = "Bluetooth is turned off.";
    /// Real-time seconds from a failed scan to its new start, while the app still scans.
    static constexpr double ScanRetrySeconds = 1.0;

    QtBleCentral();
    ~QtBleCentral() override;

    /// True when the machine has at least one Bluetooth adapter.
    static bool HasAdapter();

    void Initialize(bool asCentral, bool asPeripheral, std::function<void()> onSuccess,
                    std::function<void(const std::string& error)> onError) override;
    void Deinitialize(std::function<void()> onComplete) override;
    void ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                            AdvertisingCallback onAdvertisingData) override;
    void StopScan() override;
    void ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks) override;
    void DisconnectAll() override;
    void SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                 const std::string& characteristicUuid, NotificationStateCallback onNotificationState,
                                 DataCallback onData) override;
    void WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                             const std::string& characteristicUuid, const common::Bytes& data, int length,
                             bool withResponse, WrittenCallback onWritten) override;
    void RequestMtu(const std::string& address, int mtu, MtuCallback onMtu) override;

private:
    struct Subscription {
        NotificationStateCallback onState;
        DataCallback onData;
    };
    /// One connection: its controller, its discovered services and what waits on them.
    struct Link {
        std::string address;
        ConnectCallbacks callbacks;
        QLowEnergyController* controller = nullptr;
        std::map<QBluetoothUuid, QLowEnergyService*> services;
        std::map<QBluetoothUuid, Subscription> subscriptions;
        /// Confirmations awaited per characteristic, oldest first.
        std::map<QBluetoothUuid, std::deque<WrittenCallback>> pendingWrites;
    };

    void Post(std::function<void()> callback);
    void Report(const QBluetoothDeviceInfo& info);
    void OnScanError();
    void WatchController(Link& link);
    void DiscoverDetails(Link& link, const QBluetoothUuid& serviceUuid);
    void WatchService(Link& link, QLowEnergyService* service);
    /// By value: the caller's text may be the key this erases.
    void End(std::string address);
    Link* Find(const std::string& address);
    /// The characteristic of a discovered service of the link, or an invalid one (logged).
    QLowEnergyCharacteristic Characteristic(Link& link, const std::string& serviceUuid,
                                            const std::string& characteristicUuid, QLowEnergyService*& service);

    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> _agent;
    ScanOptions _scanOptions;
    DeviceCallback _onDevice;
    AdvertisingCallback _onAdvertisingData;
    std::map<std::string, QBluetoothDeviceInfo> _seen;
    std::map<std::string, std::unique_ptr<Link>> _links;
    /// Counts the scans started and stopped, so that a retry of an ended scan does nothing.
    std::uint64_t _scan = 0;
#if TOYTRAIN_BLUEZ
    std::unique_ptr<QDBusServiceWatcher> _bluezWatcher;
#endif
    common::WeakSelf<QtBleCentral> _self{this};
};

}  // namespace toytrain::app
