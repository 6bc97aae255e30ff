/*
 * Runs the Bluetooth LE central role through Qt: it scans, connects, discovers services and moves
 * characteristic data, holding each connection as a Link under its address. A connection advances
 * by signals: connecting starts service discovery, its end starts detail discovery per service,
 * and only then can characteristics be found for subscribing and writing. Handlers capture the
 * address and look the link up again with Find, since End may have removed it meanwhile. Results
 * reach the caller's callbacks through Post. Errors, disconnections and DisconnectAll all meet in
 * End, which removes the link and reports it once.
 */
#include "app/qt/QtBleCentral.h"

#include <algorithm>

#include <QBluetoothLocalDevice>
#if TOYTRAIN_BLUEZ
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#endif

#include "common/Log.h"
#include "engine/MainThread.h"

namespace toytrain::app {

using common::Log;

namespace {

// The result is the full lower-case form even for a UUID given in short form: "2A00" comes back as
// "00002a00-0000-1000-8000-00805f9b34fb".
std::string TextOf(const QBluetoothUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toStdString(); }

/// A UUID text in short ("2A00") or full form, any case.
QBluetoothUuid UuidOf(const std::string& text)
{
    const QString uuid = QString::fromStdString(text);
    // Four characters count as the short form only if they parse as hex, so "2A00" becomes 0x2A00.
    // Other text goes to the full parser, which yields a null UUID for text it cannot read.
    if (uuid.size() == 4) {
        bool isHex = false;
        const auto shortForm = static_cast<quint16>(uuid.toUShort(&isHex, 16));
        if (isHex) return QBluetoothUuid(shortForm);
    }
    return QBluetoothUuid(uuid);
}

common::Bytes BytesOf(const QByteArray& data) { return common::Bytes(data.begin(), data.end()); }

}  // namespace

// On Linux the stack is bluetoothd, over D-Bus: when it goes away Qt reports nothing, so the
// links end here.
QtBleCentral::QtBleCentral()
{
#if TOYTRAIN_BLUEZ
    _bluezWatcher = std::make_unique<QDBusServiceWatcher>("org.bluez", QDBusConnection::systemBus(),
                                                          QDBusServiceWatcher::WatchForUnregistration);
    connect(_bluezWatcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        Log::Error("The Bluetooth service went away; every link ends.");
        DisconnectAll();
    });
#endif
}

QtBleCentral::~QtBleCentral()
{
    // Comes first, so that callbacks already posted fail to lock this object and are dropped.
    _self.End();
    if (_agent) _agent->stop();
    for (auto& [address, link] : _links) {
        // Cut off before the deletion, so that a signal sent while the controller goes down cannot
        // enter a handler of this half-destroyed object.
        link->controller->disconnect(this);
        delete link->controller;
    }
}

bool QtBleCentral::HasAdapter() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

// Wraps the callback so that it runs only if this object can still be locked by then. An empty
// callback is skipped here, but a lambda around one is not empty itself, which is why the lambdas
// passed in test `cb` on their own.
void QtBleCentral::Post(std::function<void()> callback)
{
    engine::MainThread::Post([self = _self.Get(), callback = std::move(callback)] {
        if (self.Lock() && callback) callback();
    });
}

// Posts exactly one of the two outcomes; the role flags are ignored. `onError` must be set,
// because the lambdas call it without a test, while an empty `onSuccess` is skipped by Post.
void QtBleCentral::Initialize(bool, bool, std::function<void()> onSuccess,
                              std::function<void(const std::string& error)> onError)
{
    if (!HasAdapter()) {
        Post([onError] { onError(NoAdapterError); });
        return;
    }
    if (QBluetoothLocalDevice().hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
        Post([onError] { onError(PoweredOffError); });
        return;
    }
    Post(std::move(onSuccess));
}

// The order matters to the caller: ending the links posts their disconnected callbacks before
// `onComplete` is posted.
void QtBleCentral::Deinitialize(std::function<void()> onComplete)
{
    StopScan();
    DisconnectAll();
    Post(std::move(onComplete));
}

void QtBleCentral::ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                                      AdvertisingCallback onAdvertisingData)
{
    // Options and callbacks are in place before the agent starts, because Report reads them and
    // may be called from inside `start`.
    _scanOptions = options;
    _onDevice = std::move(onDevice);
    _onAdvertisingData = std::move(onAdvertisingData);
    // Entries kept from earlier scans let ConnectToPeripheral use the full device info; once
    // cleared, it has only the address to go by.
    if (options.clearPeripheralList) _seen.clear();
    ++_scan;
    // The agent is created once and reused. Connecting its signals again at each scan would
    // deliver every report several times.
    if (!_agent) {
        _agent = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        // Zero keeps the scan running until it is stopped.
        _agent->setLowEnergyDiscoveryTimeout(0);
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBleCentral::Report);
        // Updates of a known device take the same path as a first sighting, so fresh signal
        // strength and advertising data keep reaching the callbacks.
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { Report(info); });
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, &QtBleCentral::OnScanError);
    }
    _agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

// The stack stops a scan that failed; while the app still scans it starts again a little later,
// when the adapter may be back.
void QtBleCentral::OnScanError()
{
    Log::Error("The Bluetooth scan failed: {0}", _agent->errorString().toStdString());
    // The retry remembers which scan failed. If scan 1 fails and StopScan then raises the count to
    // 2, the retry still holds 1, sees the difference and returns.
    const std::uint64_t scan = _scan;
    engine::MainThread::PostAfter(ScanRetrySeconds, [self = _self.Get(), scan] {
        QtBleCentral* central = self.Lock();
        if (!central || central->_scan != scan || !central->_agent || central->_agent->isActive()) return;
        Log::Info("The Bluetooth scan starts again.");
        central->_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    });
}

void QtBleCentral::StopScan()
{
    ++_scan;
    if (_agent) _agent->stop();
    // Later reports find no callback and post nothing. Callbacks posted before this hold their own
    // copy and still arrive after the scan has stopped.
    _onDevice = nullptr;
    _onAdvertisingData = nullptr;
}

void QtBleCentral::Report(const QBluetoothDeviceInfo& info)
{
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
    // An empty filter lets every LE device through; otherwise one matching service is enough.
    // UuidOf brings both sides to the same type, so a short "180F" matches the advertised full
    // form.
    if (!_scanOptions.serviceUuids.empty()) {
        const auto advertised = info.serviceUuids();
        const bool matches = std::any_of(_scanOptions.serviceUuids.begin(), _scanOptions.serviceUuids.end(),
                                         [&](const std::string& uuid) { return advertised.contains(UuidOf(uuid)); });
        if (!matches) return;
    }
    const std::string address = info.address().toString().toStdString();
    // Stored after the filter but regardless of the callbacks, so that a later connect finds the
    // latest info.
    _seen[address] = info;
    const std::optional<std::string> name =
        info.name().isEmpty() ? std::nullopt : std::optional(info.name().toStdString());
    // `rssiOnly` silences only the device callback; advertising data is still passed on below.
    if (_onDevice && !_scanOptions.rssiOnly) {
        Post([callback = _onDevice, address, name] { callback(address, name); });
    }
    if (_onAdvertisingData) {
        // Only the data of the first manufacturer id is passed on, without the id. With no ids,
        // `value(0)` gives 0, and the lookup normally yields an empty array.
        const QByteArray manufacturer = info.manufacturerData(info.manufacturerIds().value(0));
        Post([callback = _onAdvertisingData, address, name, rssi = info.rssi(), data = BytesOf(manufacturer)] {
            callback(address, name, rssi, data);
        });
    }
}

void QtBleCentral::ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks)
{
    // Keeps one link per address: an earlier one is ended, and its own caller gets the
    // disconnected callback.
    End(address);
    // An address that no scan has reported can still be tried, with an info made from the address
    // alone. That info does not say which kind of device it is, so the LE configuration is set
    // explicitly.
    QBluetoothDeviceInfo info = _seen.count(address) ? _seen[address]
                                                     : QBluetoothDeviceInfo(QBluetoothAddress(QString::fromStdString(address)), {}, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    auto link = std::make_unique<Link>();
    link->address = address;
    link->callbacks = std::move(callbacks);
    link->controller = QLowEnergyController::createCentral(info, this);
    Link& added = *link;
    // The link is in the map before the connection starts, because signals may fire inside
    // `connectToDevice` and their handlers use Find. `added` stays valid across the move, since
    // only the pointer moves, but must not be used after `connectToDevice`, which may have ended
    // the link.
    _links[address] = std::move(link);
    WatchController(added);
    added.controller->connectToDevice();
}

// Wires the controller's signals to the link. The handlers capture the address and not the Link,
// whose memory is gone after End.
void QtBleCentral::WatchController(Link& link)
{
    QLowEnergyController* controller = link.controller;
    const std::string address = link.address;
    connect(controller, &QLowEnergyController::connected, this, [this, address, controller] {
        if (Link* l = Find(address)) Post([cb = l->callbacks.connected, address] { if (cb) cb(address); });
        controller->discoverServices();
    });
    connect(controller, &QLowEnergyController::serviceDiscovered, this, [this, address](const QBluetoothUuid& uuid) {
        if (Link* l = Find(address)) Post([cb = l->callbacks.serviceFound, address, uuid] { if (cb) cb(address, TextOf(uuid)); });
    });
    // Service objects are created only when the list of services is complete; each then discovers
    // its own characteristics.
    connect(controller, &QLowEnergyController::discoveryFinished, this, [this, address, controller] {
        Link* l = Find(address);
        for (const QBluetoothUuid& uuid : controller->services()) {
            if (l) DiscoverDetails(*l, uuid);
        }
    });
    connect(controller, &QLowEnergyController::disconnected, this, [this, address] { End(address); });
    // Qt reports a failed connection before its state turns unconnected, and after a refused one
    // it may never report a disconnection: every error ends the link.
    connect(controller, &QLowEnergyController::errorOccurred, this,
            [this, address, controller](QLowEnergyController::Error) {
                Log::Warning("Bluetooth link to {0}: {1}", address, controller->errorString().toStdString());
                End(address);
            });
}

void QtBleCentral::DiscoverDetails(Link& link, const QBluetoothUuid& serviceUuid)
{
    // The service is a child of the controller and is deleted with it, so the link holds only a
    // plain pointer. Null means that the controller cannot offer this service, which is then left
    // out.
    QLowEnergyService* service = link.controller->createServiceObject(serviceUuid, link.controller);
    if (!service) return;
    link.services[serviceUuid] = service;
    // Connected before the discovery starts, so that no state change is missed.
    WatchService(link, service);
    service->discoverDetails();
}

void QtBleCentral::WatchService(Link& link, QLowEnergyService* service)
{
    const std::string address = link.address;
    connect(service, &QLowEnergyService::stateChanged, this, [this, address, service](QLowEnergyService::ServiceState state) {
        Link* l = Find(address);
        // Characteristics are complete only in this state. Until then a lookup for subscribing or
        // writing finds nothing valid.
        if (!l || state != QLowEnergyService::RemoteServiceDiscovered) return;
        for (const QLowEnergyCharacteristic& c : service->characteristics()) {
            Post([cb = l->callbacks.characteristicFound, address, s = TextOf(service->serviceUuid()), u = TextOf(c.uuid())] {
                if (cb) cb(address, s, u);
            });
        }
    });
    connect(service, &QLowEnergyService::characteristicChanged, this,
            [this, address](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                Link* l = Find(address);
                // Values of characteristics that were not subscribed through this class are
                // dropped. The test also keeps `operator[]` below from adding an empty entry.
                if (!l || !l->subscriptions.count(c.uuid())) return;
                Post([cb = l->subscriptions[c.uuid()].onData, address, u = TextOf(c.uuid()), data = BytesOf(value)] {
                    if (cb) cb(address, u, data);
                });
            });
    // Confirms a subscription: the descriptor write made by SubscribeCharacteristic ends here and
    // triggers `onState`.
    connect(service, &QLowEnergyService::descriptorWritten, this,
            [this, address, service](const QLowEnergyDescriptor& d, const QByteArray&) {
                Link* l = Find(address);
                const auto characteristics = service->characteristics();
                // The signal names only the descriptor, so its characteristic is found by
                // searching the service for the one that contains it.
                const auto owner = std::find_if(characteristics.begin(), characteristics.end(),
                                                [&](const QLowEnergyCharacteristic& c) { return c.descriptors().contains(d); });
                if (!l || owner == characteristics.end() || !l->subscriptions.count(owner->uuid())) return;
                const QBluetoothUuid uuid = owner->uuid();
                Post([cb = l->subscriptions[uuid].onState, address, u = TextOf(uuid)] { if (cb) cb(address, u); });
            });
    connect(service, &QLowEnergyService::characteristicWritten, this,
            [this, address](const QLowEnergyCharacteristic& c, const QByteArray&) {
                Link* l = Find(address);
                if (!l) return;
                // Confirmations are matched by order alone. After writes A and B to one
                // characteristic, the first confirmation calls A's callback and the second calls
                // B's.
                auto& waiting = l->pendingWrites[c.uuid()];
                if (waiting.empty()) return;
                Post([cb = std::move(waiting.front()), u = TextOf(c.uuid())] { if (cb) cb(u); });
                waiting.pop_front();
            });
    // A refused write is never confirmed: the confirmations awaited would from then on go to the
    // wrong callbacks, so the link ends instead.
    connect(service, &QLowEnergyService::errorOccurred, this, [this, address](QLowEnergyService::ServiceError error) {
        Log::Warning("Bluetooth service of {0} reports error {1}.", address, static_cast<int>(error));
        if (error == QLowEnergyService::CharacteristicWriteError || error == QLowEnergyService::DescriptorWriteError) {
            Log::Error("A write to {0} failed; the link ends.", address);
            End(address);
        }
    });
}

// The controller goes later: this may run inside one of its own signals.
void QtBleCentral::End(std::string address)
{
    auto found = _links.find(address);
    if (found == _links.end()) return;
    // Taken out of the map before anything else, so that a nested or repeated End for this address
    // finds nothing. An error followed by a disconnection is therefore reported once.
    std::unique_ptr<Link> link = std::move(found->second);
    _links.erase(found);
    link->controller->disconnect(this);
    for (auto& [uuid, service] : link->services) service->disconnect(this);
    link->controller->disconnectFromDevice();
    link->controller->deleteLater();
    // Also posted when the connection was never established, so this is how the caller learns of a
    // failed attempt.
    Post([cb = link->callbacks.disconnected, address] { if (cb) cb(address); });
}

// Takes the first link again each time, because End erases from the map and would invalidate a
// running iterator.
void QtBleCentral::DisconnectAll()
{
    while (!_links.empty()) End(_links.begin()->first);
}

// The pointer is good only until End runs for this address, so it is not to be kept across
// signals.
QtBleCentral::Link* QtBleCentral::Find(const std::string& address)
{
    auto found = _links.find(address);
    return found == _links.end() ? nullptr : found->second.get();
}

// Fills `service` as a second result. It is null if the service was not discovered, and is set
// whenever the returned characteristic is valid.
QLowEnergyCharacteristic QtBleCentral::Characteristic(Link& link, const std::string& serviceUuid,
                                                      const std::string& characteristicUuid, QLowEnergyService*& service)
{
    auto found = link.services.find(UuidOf(serviceUuid));
    service = found == link.services.end() ? nullptr : found->second;
    QLowEnergyCharacteristic characteristic = service ? service->characteristic(UuidOf(characteristicUuid)) : QLowEnergyCharacteristic();
    if (!characteristic.isValid()) {
        Log::Error("The characteristic {0} of service {1} was not found on {2}.", characteristicUuid, serviceUuid, link.address);
    }
    return characteristic;
}

void QtBleCentral::SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                           const std::string& characteristicUuid,
                                           NotificationStateCallback onNotificationState, DataCallback onData)
{
    Link* link = Find(address);
    if (!link) {
        Log::Error("Cannot subscribe to {0}: {1} is not connected.", characteristicUuid, address);
        return;
    }
    QLowEnergyService* service = nullptr;
    const QLowEnergyCharacteristic characteristic = Characteristic(*link, serviceUuid, characteristicUuid, service);
    if (!characteristic.isValid()) return;
    // Stored before the descriptor is written, so that the confirmation and the first values find
    // it. Subscribing again replaces both callbacks.
    link->subscriptions[characteristic.uuid()] = {std::move(onNotificationState), std::move(onData)};
    const QLowEnergyDescriptor configuration =
        characteristic.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!configuration.isValid()) {
        Log::Error("The characteristic {0} offers no notifications.", characteristicUuid);
        return;
    }
    // This asks the peripheral to send notifications; without it no values would come.
    service->writeDescriptor(configuration, QLowEnergyCharacteristic::CCCDEnableNotification);
}

void QtBleCentral::WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                                       const std::string& characteristicUuid, const common::Bytes& data, int length,
                                       bool withResponse, WrittenCallback onWritten)
{
    Link* link = Find(address);
    if (!link) {
        Log::Error("Cannot write to {0}: {1} is not connected.", characteristicUuid, address);
        return;
    }
    QLowEnergyService* service = nullptr;
    const QLowEnergyCharacteristic characteristic = Characteristic(*link, serviceUuid, characteristicUuid, service);
    if (!characteristic.isValid()) return;
    // Must pass before the copy below, which reads `length` bytes from the start of `data`.
    if (!LengthFits(data, length, characteristicUuid)) return;
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(length));
    // Queued before the write, so that its confirmation finds it. An empty callback is queued too,
    // as leaving it out would shift later confirmations to the wrong callbacks. Without a response
    // nothing is queued and `onWritten` is not called.
    if (withResponse) link->pendingWrites[characteristic.uuid()].push_back(std::move(onWritten));
    service->writeCharacteristic(characteristic, bytes,
                                 withResponse ? QLowEnergyService::WriteWithResponse : QLowEnergyService::WriteWithoutResponse);
}

// Qt lets a central neither ask for an MTU nor be refused one: the answer is what the link has.
void QtBleCentral::RequestMtu(const std::string& address, int, MtuCallback onMtu)
{
    Link* link = Find(address);
    if (!link || !onMtu) return;
    // The MTU is read at the time of the request, so the callback gets that value even if the link
    // ends before it runs.
    Post([onMtu, address, mtu = link->controller->mtu()] { onMtu(address, mtu); });
}

}  // namespace toytrain::app
