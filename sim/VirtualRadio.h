#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/WeakSelf.h"
#include "platform/IBleCentral.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualPeripheral.h"

namespace toytrain::sim {

/// A BLE central with no adapter: the peripherals in its range are objects of this process.
/// Every callback reaches the main thread through `engine::MainThread`, in a later frame than the
/// call that caused it, after the delays below (seconds of real time; 0 means the next frame).
///
///     auto radio = std::make_shared<VirtualRadio>();
///     auto engine = radio->AddEngine();
///     platform::Services::SetBle(radio);
class VirtualRadio : public platform::IBleCentral {
public:
    enum class InitializeAnswer { Success, Error, Never };

    InitializeAnswer initializeAnswer = InitializeAnswer::Success;
    std::string initializeError = "Bluetooth is turned off.";
    double initializeSeconds = 0.05;
    double deinitializeSeconds = 0.05;
    /// Each advertising peripheral is reported once per interval drawn from this range.
    double advertisingIntervalMinSeconds = 0.1;
    double advertisingIntervalMaxSeconds = 0.3;
    /// From the connect call to the connected callback; discovery reports follow one step apart.
    double connectSeconds = 0.3;
    double discoveryStepSeconds = 0.02;
    /// From the connect call to the disconnected callback when nothing answers.
    double failedConnectSeconds = 1.0;
    double disconnectSeconds = 0.05;
    double subscribeSeconds = 0.05;
    /// From the write call to its arrival at the peripheral.
    double writeArrivalSeconds = 0;
    /// From the arrival of a write with response to its written callback.
    double writeConfirmationSeconds = 0;
    /// From a peripheral's notification to the data callback.
    double notificationSeconds = 0;
    double mtuSeconds = 0.05;
    int maximumMtu = 247;

    /// `seed` makes the advertising intervals repeatable.
    explicit VirtualRadio(std::uint32_t seed = 1);
    ~VirtualRadio() override;
    VirtualRadio(const VirtualRadio&) = delete;
    VirtualRadio& operator=(const VirtualRadio&) = delete;

    /// Puts a new engine in range; an empty address in the options gets a fresh one.
    std::shared_ptr<SimulatedTrainEngine> AddEngine(SimulatedTrainEngine::Options options = {});
    /// Puts some other device in range, with a fresh address.
    std::shared_ptr<VirtualPeripheral> AddDevice(std::optional<std::string> name,
                                                 std::vector<VirtualPeripheral::Service> services = {});
    /// Puts a peripheral in range; its address must be new to the radio's range.
    void Add(std::shared_ptr<VirtualPeripheral> peripheral);
    /// Takes a peripheral out of range; a link to it drops.
    void Remove(const VirtualPeripheral& peripheral);
    std::shared_ptr<VirtualPeripheral> Find(const std::string& address) const;
    const std::vector<std::shared_ptr<VirtualPeripheral>>& InRange() const { return _inRange; }

    bool IsInitialized() const { return _initialized; }
    bool IsScanning() const { return _scanning; }
    /// True while a link to the address is up (connected, or discovering).
    bool IsConnected(const std::string& address) const;
    std::vector<std::string> ConnectedAddresses() const;

    struct MtuRequest {
        std::string address;
        int mtu = 0;
    };
    const std::vector<MtuRequest>& MtuRequests() const { return _mtuRequests; }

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
    friend class VirtualPeripheral;
    struct Connection;

    void NotifyFrom(VirtualPeripheral& peripheral, const std::string& characteristicUuid, const common::Bytes& data);
    void EndLinkOf(VirtualPeripheral& peripheral);

    /// Runs `action` after `seconds` unless the radio is gone by then.
    void Later(double seconds, std::function<void()> action);
    std::string NextAddress(const char* prefix);
    double NextAdvertisingInterval();
    void StartAdvertising(const std::shared_ptr<VirtualPeripheral>& peripheral);
    void Advertise(const std::weak_ptr<VirtualPeripheral>& peripheral, std::uint64_t loop);
    bool Matches(const VirtualPeripheral& peripheral) const;
    void BringUp(const std::shared_ptr<Connection>& connection);
    void Discover(const std::shared_ptr<Connection>& connection);
    /// By value: the caller's pointer may be the map entry this erases.
    void End(std::shared_ptr<Connection> connection);
    /// Queues `step` on one direction of a link; steps of a direction run in the order queued,
    /// and not at all once the link has ended.
    void InOrder(const std::shared_ptr<Connection>& connection, bool towardsPeripheral, double seconds,
                 std::function<void()> step);
    std::shared_ptr<Connection> LinkTo(const std::string& address) const;
    bool IsInRange(const VirtualPeripheral& peripheral) const;

    std::vector<std::shared_ptr<VirtualPeripheral>> _inRange;
    std::map<std::string, std::shared_ptr<Connection>> _connections;
    std::vector<MtuRequest> _mtuRequests;
    bool _initialized = false;

    bool _scanning = false;
    ScanOptions _scanOptions;
    DeviceCallback _onDevice;
    AdvertisingCallback _onAdvertisingData;
    /// The running advertising loop of each peripheral; a loop whose number is not here ends.
    std::map<const VirtualPeripheral*, std::uint64_t> _advertisingLoops;
    std::uint64_t _nextLoop = 0;

    std::mt19937 _random;
    int _addressCounter = 0;
    std::uint64_t _nextConnection = 0;
    /// Expires with the radio, so that callbacks still queued for a gone radio do nothing.
    common::WeakSelf<VirtualRadio> _self;
};

}  // namespace toytrain::sim
