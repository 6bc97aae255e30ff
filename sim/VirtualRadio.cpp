#include "sim/VirtualRadio.h"

#include <algorithm>
#include <deque>
#include <set>

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/MainThread.h"
#include "sim/GattUuid.h"

namespace toytrain::sim {

using common::Bytes;
using common::Log;

// One connection attempt and the link that may come of it. It sits in _connections from the
// attempt until End; delayed steps hold it weakly, so a finished connection is not kept alive by
// its timers.
struct VirtualRadio::Connection {
    struct Subscription {
        // The peripheral's own spelling of the UUID, which is what the data callback is given,
        // while lookups use the canonical form.
        std::string reportedUuid;
        DataCallback onData;
        /// Notifications flow once the subscription has been confirmed.
        bool active = false;
    };

    std::string address;
    ConnectCallbacks callbacks;
    std::shared_ptr<VirtualPeripheral> peripheral;
    /// False once the connection ended; nothing more is delivered for it.
    bool open = true;
    /// The link is up: the peripheral takes writes and may notify.
    bool linked = false;
    /// Canonical UUIDs of the characteristics reported so far.
    std::set<std::string> discovered;
    // Keyed by canonical UUID, so different spellings of one characteristic share an entry.
    std::map<std::string, Subscription> subscriptions;
    // Steps waiting for their timers, oldest first. The directions have separate queues, so writes
    // and notifications do not hold each other up.
    std::deque<std::function<void()>> towardsPeripheral;
    std::deque<std::function<void()>> towardsCentral;
};

VirtualRadio::VirtualRadio(std::uint32_t seed) : _random(seed), _self(this) {}

VirtualRadio::~VirtualRadio()
{
    // Ended first, so that actions still waiting in Later find the radio expired and do not touch
    // its members.
    _self.End();
    for (auto& peripheral : _inRange) {
        // Peripherals are shared and may outlive the radio; without this their Notify and DropLink
        // would follow a dangling pointer.
        peripheral->_radio = nullptr;
        peripheral->_connected = false;
    }
}

std::shared_ptr<SimulatedTrainEngine> VirtualRadio::AddEngine(SimulatedTrainEngine::Options options)
{
    if (options.address.empty()) options.address = NextAddress("E0:7D:EA");
    auto engine = std::make_shared<SimulatedTrainEngine>(std::move(options));
    Add(engine);
    return engine;
}

std::shared_ptr<VirtualPeripheral> VirtualRadio::AddDevice(std::optional<std::string> name,
                                                           std::vector<VirtualPeripheral::Service> services)
{
    auto device = std::make_shared<VirtualPeripheral>(NextAddress("5C:F3:70"), std::move(name), std::move(services));
    Add(device);
    return device;
}

void VirtualRadio::Add(std::shared_ptr<VirtualPeripheral> peripheral)
{
    if (!peripheral) throw common::ArgumentError("A peripheral is needed.");
    // Connections and lookups go by address, so two peripherals with one address could not be told
    // apart.
    if (Find(peripheral->Address()))
        throw common::ArgumentError(
            fmt::format("A peripheral with address {0} is already in range.", peripheral->Address()));
    peripheral->_radio = this;
    _inRange.push_back(peripheral);
    // A peripheral that comes into range during a scan joins it without the scan being restarted.
    if (_scanning) StartAdvertising(peripheral);
}

void VirtualRadio::Remove(const VirtualPeripheral& peripheral)
{
    auto found = std::find_if(_inRange.begin(), _inRange.end(), [&](const auto& p) { return p.get() == &peripheral; });
    if (found == _inRange.end()) return;
    // The list may hold the last reference; this one keeps the peripheral alive past the erase,
    // for the line that clears its radio.
    const auto keep = *found;
    // Ends a pending attempt as well as a link, and does so while the peripheral still belongs to
    // this radio.
    if (auto link = _connections.find(peripheral.Address()); link != _connections.end()) End(link->second);
    _advertisingLoops.erase(&peripheral);
    _inRange.erase(found);
    keep->_radio = nullptr;
}

std::shared_ptr<VirtualPeripheral> VirtualRadio::Find(const std::string& address) const
{
    auto found = std::find_if(_inRange.begin(), _inRange.end(), [&](const auto& p) { return p->Address() == address; });
    return found == _inRange.end() ? nullptr : *found;
}

bool VirtualRadio::IsInRange(const VirtualPeripheral& peripheral) const
{
    // Compares the object and not the address, so another peripheral that has taken over the
    // address does not count.
    return std::any_of(_inRange.begin(), _inRange.end(), [&](const auto& p) { return p.get() == &peripheral; });
}

bool VirtualRadio::IsConnected(const std::string& address) const { return LinkTo(address) != nullptr; }

std::vector<std::string> VirtualRadio::ConnectedAddresses() const
{
    std::vector<std::string> addresses;
    for (const auto& [address, connection] : _connections)
        if (connection->linked) addresses.push_back(address);
    return addresses;
}

// Gives the connection just when it is up. An attempt still under way is in the map too but is not
// linked, and yields null like an unknown address.
std::shared_ptr<VirtualRadio::Connection> VirtualRadio::LinkTo(const std::string& address) const
{
    auto found = _connections.find(address);
    if (found == _connections.end() || !found->second->open || !found->second->linked) return nullptr;
    return found->second;
}

// Posts an action to the main thread and drops it if the radio is gone by then. That check is what
// lets the actions in this class capture a bare `this`. Negative delays count as zero.
void VirtualRadio::Later(double seconds, std::function<void()> action)
{
    engine::MainThread::PostAfter(std::max(seconds, 0.0), [self = _self.Get(), action = std::move(action)] {
        if (!self.Expired()) action();
    });
}

// Queues a step and starts a timer that runs whichever step is then at the front, not necessarily
// its own. Order so survives a change of delay: if A is queued at 0 s with 0.05 and B at 0.01 s
// with 0.01, the timer at 0.02 runs A and the one at 0.05 runs B.
void VirtualRadio::InOrder(const std::shared_ptr<Connection>& connection, bool towardsPeripheral, double seconds,
                           std::function<void()> step)
{
    auto queue = towardsPeripheral ? &Connection::towardsPeripheral : &Connection::towardsCentral;
    ((*connection).*queue).push_back(std::move(step));
    Later(seconds, [link = std::weak_ptr(connection), queue] {
        auto connection = link.lock();
        // Steps left over when the connection ends are dropped here, so a step may take for
        // granted that the connection is open when it starts.
        if (!connection || !connection->open || ((*connection).*queue).empty()) return;
        // Taken off the queue before it runs, because the step may itself queue more or end the
        // connection.
        auto next = std::move(((*connection).*queue).front());
        ((*connection).*queue).pop_front();
        next();
    });
}

std::string VirtualRadio::NextAddress(const char* prefix)
{
    // One counter serves all prefixes. Its low 24 bits become the last three bytes: 300 is 0x12C
    // and ends the address in 00:01:2C.
    const int n = ++_addressCounter;
    return fmt::format("{0}:{1:02X}:{2:02X}:{3:02X}", prefix, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

double VirtualRadio::NextAdvertisingInterval()
{
    const double low = std::max(advertisingIntervalMinSeconds, 0.0);
    // The distribution needs its lower bound not to exceed the upper one. With a minimum of 0.1
    // and a maximum of 0.05, both bounds become 0.1.
    std::uniform_real_distribution<double> interval(low, std::max(low, advertisingIntervalMaxSeconds));
    return interval(_random);
}

void VirtualRadio::Initialize(bool, bool, std::function<void()> onSuccess,
                              std::function<void(const std::string&)> onError)
{
    switch (initializeAnswer) {
    case InitializeAnswer::Success:
        Later(initializeSeconds, [this, onSuccess = std::move(onSuccess)] {
            // Set before the callback, so that the callback can start a scan or a connection
            // straight away.
            _initialized = true;
            if (onSuccess) onSuccess();
        });
        break;
    case InitializeAnswer::Error:
        // The error text is copied now; changing initializeError while the answer is pending does
        // not alter it.
        Later(initializeSeconds, [onError = std::move(onError), error = initializeError] {
            if (onError) onError(error);
        });
        break;
    case InitializeAnswer::Never: Log::Info("Virtual radio leaves the initialisation unanswered."); break;
    }
}

void VirtualRadio::Deinitialize(std::function<void()> onComplete)
{
    // Scan and connections end at once and the radio refuses new work from here on; just the
    // completion waits. The disconnection callbacks have their own delay, so which comes first
    // depends on the two settings.
    StopScan();
    DisconnectAll();
    _initialized = false;
    Later(deinitializeSeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void VirtualRadio::ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                                      AdvertisingCallback onAdvertisingData)
{
    if (!_initialized) {
        Log::Warning("Virtual radio cannot scan: Bluetooth is not initialised.");
        return;
    }
    if (_scanning) Log::Warning("Virtual radio was scanning already; the scan starts over.");
    _scanning = true;
    _scanOptions = options;
    _onDevice = std::move(onDevice);
    _onAdvertisingData = std::move(onAdvertisingData);
    // Retires the loops of an earlier scan. Their timers still fire but no longer find their
    // number, so no peripheral is reported at double rate.
    _advertisingLoops.clear();
    for (const auto& peripheral : _inRange) StartAdvertising(peripheral);
}

void VirtualRadio::StopScan()
{
    _scanning = false;
    _advertisingLoops.clear();
    _onDevice = nullptr;
    _onAdvertisingData = nullptr;
}

void VirtualRadio::StartAdvertising(const std::shared_ptr<VirtualPeripheral>& peripheral)
{
    // Each loop gets a fresh number, and a timer goes on only while its number is the one on
    // record. If a peripheral had loop 1 and a restarted scan gives it 2, the timer carrying 1
    // stops.
    const std::uint64_t loop = ++_nextLoop;
    _advertisingLoops[peripheral.get()] = loop;
    Later(NextAdvertisingInterval(), [this, weak = std::weak_ptr(peripheral), loop] { Advertise(weak, loop); });
}

void VirtualRadio::Advertise(const std::weak_ptr<VirtualPeripheral>& weak, std::uint64_t loop)
{
    const auto peripheral = weak.lock();
    // Asked before and again after the callbacks, since these may stop the scan, start a new one
    // or remove the peripheral.
    const auto current = [&] {
        if (!peripheral || !_scanning) return false;
        auto found = _advertisingLoops.find(peripheral.get());
        return found != _advertisingLoops.end() && found->second == loop;
    };
    if (!current()) return;
    // A connected peripheral stops advertising, as a real one does.
    if (peripheral->advertising && !IsConnected(peripheral->Address()) && Matches(*peripheral)) {
        // Copies, because a callback that calls StopScan clears the members and would otherwise
        // destroy the function while it runs.
        const auto onDevice = _onDevice;
        const auto onAdvertisingData = _onAdvertisingData;
        if (onDevice) onDevice(peripheral->Address(), peripheral->Name());
        if (onAdvertisingData) onAdvertisingData(peripheral->Address(), peripheral->Name(), peripheral->rssi, {});
    }
    // The loop keeps turning while the peripheral is silent, connected or filtered out, so it is
    // heard again once that changes, without a new scan.
    if (current()) Later(NextAdvertisingInterval(), [this, weak, loop] { Advertise(weak, loop); });
}

bool VirtualRadio::Matches(const VirtualPeripheral& peripheral) const
{
    // No filter lets everything through; otherwise one service in common is enough.
    if (_scanOptions.serviceUuids.empty()) return true;
    return std::any_of(
        _scanOptions.serviceUuids.begin(), _scanOptions.serviceUuids.end(), [&](const std::string& wanted) {
            return std::any_of(peripheral.advertisedServiceUuids.begin(), peripheral.advertisedServiceUuids.end(),
                               [&](const std::string& offered) { return GattUuid::Same(wanted, offered); });
        });
}

void VirtualRadio::ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks)
{
    // The map holds attempts as well as links, so a second call is refused while the first is
    // pending, and its callbacks are not used.
    if (_connections.contains(address)) {
        Log::Warning("Virtual radio is connected or connecting to {0} already.", address);
        return;
    }
    auto connection = std::make_shared<Connection>();
    connection->address = address;
    connection->callbacks = std::move(callbacks);
    // May be null for an unknown address. The attempt still runs its course and ends through the
    // disconnected callback, as a peripheral out of reach would.
    connection->peripheral = Find(address);
    _connections[address] = connection;
    if (!_initialized) Log::Warning("Virtual radio cannot connect to {0}: Bluetooth is not initialised.", address);
    // Chooses the delay alone. The outcome is decided when the timer fires, because the peripheral
    // may have left or changed its mind, or the radio been switched off, in the meantime.
    const bool reachable = _initialized && connection->peripheral && connection->peripheral->acceptsConnections;
    Later(reachable ? connectSeconds : failedConnectSeconds, [this, link = std::weak_ptr(connection)] {
        auto connection = link.lock();
        if (!connection || !connection->open) return;
        const auto& peripheral = connection->peripheral;
        if (_initialized && peripheral && peripheral->acceptsConnections && IsInRange(*peripheral))
            BringUp(connection);
        else
            End(connection);
    });
}

void VirtualRadio::BringUp(const std::shared_ptr<Connection>& connection)
{
    // Both flags are set before anyone is told, so OnConnected can already drop the link. As it or
    // the connected callback may do so, `open` is checked before each further step.
    connection->linked = true;
    connection->peripheral->_connected = true;
    connection->peripheral->OnConnected();
    if (connection->open && connection->callbacks.connected) connection->callbacks.connected(connection->address);
    if (connection->open) Discover(connection);
}

void VirtualRadio::Discover(const std::shared_ptr<Connection>& connection)
{
    const auto step = std::max(discoveryStepSeconds, 0.0);
    // The delay adds up over services and their characteristics, which fixes the order of reports.
    // With a step of 0.1, a service with two characteristics is reported at 0.1 and these at 0.2
    // and 0.3.
    double delay = 0;
    for (const auto& service : connection->peripheral->Services()) {
        delay += step;
        Later(delay, [link = std::weak_ptr(connection), uuid = service.uuid] {
            auto connection = link.lock();
            if (connection && connection->open && connection->callbacks.serviceFound)
                connection->callbacks.serviceFound(connection->address, uuid);
        });
        for (const auto& characteristic : service.characteristics) {
            delay += step;
            Later(delay, [link = std::weak_ptr(connection), serviceUuid = service.uuid, uuid = characteristic.uuid] {
                auto connection = link.lock();
                if (!connection || !connection->open) return;
                // Recorded before the callback, so that the callback can subscribe to or write the
                // characteristic at once.
                connection->discovered.insert(GattUuid::Canonical(uuid));
                if (connection->callbacks.characteristicFound)
                    connection->callbacks.characteristicFound(connection->address, serviceUuid, uuid);
            });
        }
    }
}

// Takes the pointer by value: callers pass the map's own entry, and erasing it would otherwise
// leave the reference dangling.
void VirtualRadio::End(std::shared_ptr<Connection> connection)
{
    if (!connection->open) return;
    // Cleared first, so that a nested call, say from OnDisconnected, returns at once and waiting
    // steps are dropped.
    connection->open = false;
    // Frees the address for a new attempt even before the central hears of the disconnection. The
    // comparison spares a newer connection to the same address.
    if (auto found = _connections.find(connection->address); found != _connections.end() && found->second == connection)
        _connections.erase(found);
    // An attempt that failed has no link to take down, so the peripheral hears nothing, but the
    // central is told in either case.
    if (connection->linked) {
        connection->peripheral->_connected = false;
        connection->peripheral->OnDisconnected();
    }
    // Copies the callback and address, as the connection itself may be gone when the timer fires.
    Later(disconnectSeconds, [onDisconnected = connection->callbacks.disconnected, address = connection->address] {
        if (onDisconnected) onDisconnected(address);
    });
}

void VirtualRadio::EndLinkOf(VirtualPeripheral& peripheral)
{
    auto found = _connections.find(peripheral.Address());
    if (found != _connections.end() && found->second->peripheral.get() == &peripheral) End(found->second);
}

void VirtualRadio::DisconnectAll()
{
    // End erases from the map, which would upset a loop over it, so the connections are collected
    // first.
    std::vector<std::shared_ptr<Connection>> all;
    for (const auto& [address, connection] : _connections) all.push_back(connection);
    for (const auto& connection : all) End(connection);
}

void VirtualRadio::SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                           const std::string& characteristicUuid,
                                           NotificationStateCallback onNotificationState, DataCallback onData)
{
    auto connection = LinkTo(address);
    if (!connection) {
        Log::Warning("Virtual radio cannot subscribe to {0} of {1}: not connected.", characteristicUuid, address);
        return;
    }
    const auto* characteristic = connection->peripheral->FindCharacteristic(serviceUuid, characteristicUuid);
    const std::string key = characteristic ? GattUuid::Canonical(characteristic->uuid) : std::string();
    // Having the characteristic is not enough: discovery must have reported it on this connection,
    // so subscribing too early fails here.
    if (!characteristic || !characteristic->notifies || !connection->discovered.contains(key)) {
        Log::Warning("Virtual radio cannot subscribe to {0} of {1}: no such notifying characteristic was discovered.",
                     characteristicUuid, address);
        return;
    }
    // Stored inactive, so notifications sent before the confirmation are lost. Subscribing again
    // replaces the entry and its callback.
    connection->subscriptions[key] = {characteristic->uuid, std::move(onData), false};
    Later(subscribeSeconds, [link = std::weak_ptr(connection), key,
                             onNotificationState = std::move(onNotificationState), uuid = characteristic->uuid] {
        auto connection = link.lock();
        if (!connection || !connection->open) return;
        auto found = connection->subscriptions.find(key);
        if (found == connection->subscriptions.end()) return;
        // Active before the callback runs, so an answer provoked from within it gets through.
        found->second.active = true;
        if (onNotificationState) onNotificationState(connection->address, uuid);
    });
}

void VirtualRadio::WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                                       const std::string& characteristicUuid, const Bytes& data, int length,
                                       bool withResponse, WrittenCallback onWritten)
{
    auto connection = LinkTo(address);
    if (!connection) {
        Log::Warning("Virtual radio dropped a write to {0}: not connected.", address);
        return;
    }
    const auto* characteristic = connection->peripheral->FindCharacteristic(serviceUuid, characteristicUuid);
    if (!characteristic || !characteristic->writable ||
        !connection->discovered.contains(GattUuid::Canonical(characteristic->uuid))) {
        Log::Warning("Virtual radio dropped a write to {0} of {1}: no such writable characteristic was discovered.",
                     characteristicUuid, address);
        return;
    }
    if (!LengthFits(data, length, characteristicUuid)) return;
    Bytes sent(data.begin(), data.begin() + length);
    InOrder(connection, true, writeArrivalSeconds,
            [this, link = std::weak_ptr(connection), target = *characteristic, sent = std::move(sent), withResponse,
             onWritten = std::move(onWritten)] {
                auto connection = link.lock();
                connection->peripheral->OnWrite(target, sent, withResponse);
                if (!withResponse || !onWritten) return;
                Later(writeConfirmationSeconds, [link, onWritten, uuid = target.uuid] {
                    auto connection = link.lock();
                    if (connection && connection->open) onWritten(uuid);
                });
            });
}

void VirtualRadio::NotifyFrom(VirtualPeripheral& peripheral, const std::string& characteristicUuid, const Bytes& data)
{
    auto connection = LinkTo(peripheral.Address());
    if (!connection || connection->peripheral.get() != &peripheral) return;
    const std::string key = GattUuid::Canonical(characteristicUuid);
    auto found = connection->subscriptions.find(key);
    // Notifications are not kept for a later subscriber; without an active subscription they are
    // logged and dropped.
    if (found == connection->subscriptions.end() || !found->second.active) {
        Log::Info("Virtual radio: nothing subscribed to {0} of {1}; {2} is lost.", characteristicUuid,
                  peripheral.Address(), data);
        return;
    }
    InOrder(connection, false, notificationSeconds, [link = std::weak_ptr(connection), key, data] {
        auto connection = link.lock();
        // Looked up afresh on delivery, so the data goes to the callback registered by then.
        auto found = connection->subscriptions.find(key);
        if (found == connection->subscriptions.end() || !found->second.onData) return;
        // Copies, because the callback may subscribe again and so replace the entry it was called
        // from.
        const auto onData = found->second.onData;
        const auto uuid = found->second.reportedUuid;
        onData(connection->address, uuid, data);
    });
}

void VirtualRadio::RequestMtu(const std::string& address, int mtu, MtuCallback onMtu)
{
    _mtuRequests.push_back({address, mtu});
    if (!onMtu) return;
    // Grants the request within 23 and the maximum: with a maximum of 185, 517 becomes 185 and 10
    // becomes 23. The inner max keeps the bounds in order, which std::clamp requires.
    Later(mtuSeconds, [onMtu = std::move(onMtu), address, granted = std::clamp(mtu, 23, std::max(23, maximumMtu))] {
        onMtu(address, granted);
    });
}

}  // namespace toytrain::sim
