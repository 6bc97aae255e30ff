/*
 * Plays the part of BlueZ on a D-Bus connection, backed by a virtual radio and a simulated train
 * engine. handleMessage takes the calls for the whole object tree and routes them by path and
 * interface; the handlers answer at once or keep the call in a pending field until a radio
 * callback settles it. _devices, keyed by address, holds what has been seen, and servicesResolved
 * decides whether a device's GATT objects exist for clients. Replies and signals go out in a
 * deliberate order, so that clients see a consistent tree. A separate control path lets tests
 * inject faults and read the engine's state.
 */
#include "BluezStandIn.h"

#include <algorithm>
#include <cstdio>

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "common/Log.h"
#include "sim/GattUuid.h"
#include "sim/SlotPlayback.h"


namespace toytrain::bluez {

using common::Log;

namespace {

using InterfaceMap = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, InterfaceMap>;

constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* ObjectManagerInterface = "org.freedesktop.DBus.ObjectManager";
constexpr const char* AdapterInterface = "org.bluez.Adapter1";
constexpr const char* DeviceInterface = "org.bluez.Device1";
constexpr const char* ServiceInterface = "org.bluez.GattService1";
constexpr const char* CharacteristicInterface = "org.bluez.GattCharacteristic1";
constexpr const char* DescriptorInterface = "org.bluez.GattDescriptor1";
// The standard client characteristic configuration descriptor, written in lower case like the
// results of BluezUuid.
constexpr const char* ConfigurationUuid = "00002902-0000-1000-8000-00805f9b34fb";

constexpr const char* ErrorFailed = "org.bluez.Error.Failed";
constexpr const char* ErrorNotReady = "org.bluez.Error.NotReady";
constexpr const char* ErrorNotPermitted = "org.bluez.Error.NotPermitted";
constexpr const char* ErrorNotSupported = "org.bluez.Error.NotSupported";
constexpr const char* ErrorInProgress = "org.bluez.Error.InProgress";
constexpr const char* ErrorNotConnected = "org.bluez.Error.NotConnected";
constexpr const char* ErrorInvalidArguments = "org.bluez.Error.InvalidArguments";

/// BlueZ writes 128-bit UUIDs in lower case.
QString BluezUuid(const std::string& text)
{
    return QString::fromStdString(sim::GattUuid::Canonical(text)).toLower();
}

QString DevicePath(const std::string& address)
{
    // Elements of a D-Bus object path may hold only letters, digits and underscores, so the colons
    // of the address have to be replaced.
    return QString("%1/dev_%2").arg(BluezStandIn::AdapterPath, QString::fromStdString(address).replace(':', '_'));
}

QByteArray BytesOf(const common::Bytes& data)
{
    // This constructor copies the bytes, so the result may outlive the buffer it was made from.
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

common::Bytes BytesOf(const QByteArray& data) { return common::Bytes(data.begin(), data.end()); }

void RegisterTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ObjectMap>();
        return true;
    }();
    (void)registered;
}

}  // namespace

BluezStandIn::BluezStandIn(QDBusConnection bus, std::shared_ptr<sim::VirtualRadio> radio,
                           std::shared_ptr<sim::SimulatedTrainEngine> engine)
    : _bus(std::move(bus)), _radio(std::move(radio)), _engine(std::move(engine))
{
    RegisterTypes();
    // Only the variable's presence counts: set to an empty value it still turns the trace on.
    _trace = qEnvironmentVariableIsSet("TOYTRAIN_BLUEZ_TRACE");
    _radio->Initialize(true, false, nullptr, [](const std::string& error) {
        Log::Error("The stand-in's radio failed to start: {0}", error);
    });
}

// The radio is shared and may outlive this object. Callbacks that reach back here hold a handle
// from _self and test Lock() first, so the handle is ended before the members go.
BluezStandIn::~BluezStandIn() { _self.End(); }

bool BluezStandIn::Register(QString& error)
{
    // The objects are exported before the name is claimed, so a client that waits for the service
    // name finds them answering. SubPath sends calls for everything below the root to
    // handleMessage, which is how devices can appear without being registered one by one. The
    // error text is written only on failure.
    if (!_bus.registerVirtualObject("/", this, QDBusConnection::SubPath)) {
        error = "cannot export the objects: " + _bus.lastError().message();
        return false;
    }
    if (!_bus.registerService(ServiceName)) {
        error = QString("cannot own %1: %2").arg(ServiceName, _bus.lastError().message());
        return false;
    }
    return true;
}

QString BluezStandIn::introspect(const QString&) const { return {}; }

void BluezStandIn::Reply(const QDBusMessage& call, const QVariantList& arguments)
{
    // createReply takes the caller and the serial number from the call, so this works as well for
    // a call that was kept in a pending field and is answered much later.
    _bus.send(call.createReply(arguments));
}

void BluezStandIn::Fail(const QDBusMessage& call, const QString& name, const QString& text)
{
    _bus.send(call.createErrorReply(name, text));
}

void BluezStandIn::Emit(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    _bus.send(signal);
}

// Changed properties travel with their new values; invalidated ones are only named, telling
// clients to forget what they had. StopDiscovery uses the second form for RSSI.
void BluezStandIn::PropertiesChanged(const QString& path, const QString& interface, const QVariantMap& changed,
                                     const QStringList& invalidated)
{
    Emit(path, PropertiesInterface, "PropertiesChanged", {interface, changed, invalidated});
}

bool BluezStandIn::handleMessage(const QDBusMessage& call, const QDBusConnection&)
{
    // Returning false tells Qt the message was not handled. From here on each path either replies,
    // sends an error or keeps the call for later, and so returns true.
    if (call.type() != QDBusMessage::MethodCallMessage) return false;
    const QString path = call.path();
    const QString interface = call.interface();
    if (path == ControlPath) {
        HandleControl(call);
        return true;
    }
    // Counted after the control branch, so a test can read MethodCalls without changing the
    // figure.
    ++_methodCalls;
    if (_trace) std::fprintf(stderr, "bluetoothd: %s %s.%s\n", qPrintable(path), qPrintable(interface), qPrintable(call.member()));
    if (interface == PropertiesInterface) return HandleProperties(call);
    if (path == "/" && interface == ObjectManagerInterface && call.member() == "GetManagedObjects") {
        Reply(call, {ManagedObjects()});
        return true;
    }
    if (path == AdapterPath && interface == AdapterInterface) {
        HandleAdapter(call);
        return true;
    }
    for (auto& [address, device] : _devices) {
        if (path == device.path && interface == DeviceInterface) {
            HandleDevice(call, device);
            return true;
        }
        if (!path.startsWith(device.path + "/")) continue;
        // Null until the device's services are resolved, so a call to a GATT path before that
        // falls through to the UnknownMethod error, as if the object did not exist.
        GattObject* object = GattAt(device, path);
        if (object && interface == CharacteristicInterface && object->kind == GattObject::Kind::Characteristic) {
            HandleCharacteristic(call, device, *object);
            return true;
        }
        if (object && interface == DescriptorInterface && object->kind == GattObject::Kind::Descriptor) {
            HandleDescriptor(call, *object);
            return true;
        }
    }
    Fail(call, "org.freedesktop.DBus.Error.UnknownMethod",
         QString("No method %1.%2 at %3.").arg(interface, call.member(), path));
    return true;
}

bool BluezStandIn::HandleProperties(const QDBusMessage& call)
{
    const QVariantList arguments = call.arguments();
    // A path without an object yields an empty map, so an unknown path and an unknown interface
    // end in the same error. Missing arguments read as empty strings and are refused by the checks
    // below rather than by a count.
    const InterfaceMap interfaces = InterfacesAt(call.path());
    const QString interface = arguments.value(0).toString();
    if (interfaces.isEmpty() || !interfaces.contains(interface)) {
        Fail(call, "org.freedesktop.DBus.Error.UnknownInterface", QString("No %1 at %2.").arg(interface, call.path()));
        return true;
    }
    const QVariantMap properties = interfaces[interface];
    const QString name = arguments.value(1).toString();
    if (call.member() == "GetAll") {
        Reply(call, {properties});
    } else if (call.member() == "Get" && properties.contains(name)) {
        // Get is declared to return a variant, so the value needs the QDBusVariant wrapper; GetAll
        // gets its variants from the map.
        Reply(call, {QVariant::fromValue(QDBusVariant(properties[name]))});
    } else if (call.member() == "Set" && interface == AdapterInterface && name == "Powered") {
        // The reply is sent first, so the caller sees its Set succeed before the signals that
        // SetPowered causes.
        Reply(call);
        SetPowered(qvariant_cast<QDBusVariant>(arguments.value(2)).variant().toBool());
    } else if (call.member() == "Set") {
        Fail(call, "org.freedesktop.DBus.Error.PropertyReadOnly", QString("%1 cannot be set.").arg(name));
    } else {
        Fail(call, "org.freedesktop.DBus.Error.InvalidArgs", QString("No property %1 on %2.").arg(name, interface));
    }
    return true;
}

QVariantMap BluezStandIn::AdapterProperties() const
{
    // The quint32 casts fix the D-Bus type: a plain int would travel as signed "i" where an
    // unsigned "u" is meant.
    return {{"Address", AdapterAddress},
            {"AddressType", "public"},
            {"Name", "toytrain-standin"},
            {"Alias", "toytrain-standin"},
            {"Class", QVariant::fromValue(quint32(0x7c010c))},
            {"Powered", _powered},
            {"Discoverable", false},
            {"DiscoverableTimeout", QVariant::fromValue(quint32(180))},
            {"Pairable", true},
            {"PairableTimeout", QVariant::fromValue(quint32(0))},
            {"Discovering", _discovering},
            {"UUIDs", QStringList{}},
            {"Modalias", "usb:v1D6Bp0246d0542"}};
}

// Name and RSSI are left out when there is none, instead of being sent empty. Alias is present in
// either case and falls back to the address with dashes for colons.
QVariantMap BluezStandIn::DeviceProperties(const Device& device) const
{
    const auto& peripheral = *device.peripheral;
    const QString address = QString::fromStdString(peripheral.Address());
    QStringList uuids;
    for (const auto& uuid : peripheral.advertisedServiceUuids) uuids << BluezUuid(uuid);
    QVariantMap properties{{"Address", address},
                           {"AddressType", "random"},
                           {"Alias", peripheral.Name() ? QString::fromStdString(*peripheral.Name()) : QString(address).replace(':', '-')},
                           {"Paired", false},
                           {"Bonded", false},
                           {"Trusted", false},
                           {"Blocked", false},
                           {"LegacyPairing", false},
                           {"Connected", device.connected},
                           {"UUIDs", uuids},
                           {"Adapter", QVariant::fromValue(QDBusObjectPath(AdapterPath))},
                           {"ServicesResolved", device.servicesResolved}};
    if (peripheral.Name()) properties["Name"] = QString::fromStdString(*peripheral.Name());
    if (device.rssi) properties["RSSI"] = QVariant::fromValue(*device.rssi);
    return properties;
}

const char* BluezStandIn::GattInterface(GattObject::Kind kind)
{
    switch (kind) {
    case GattObject::Kind::Service: return ServiceInterface;
    case GattObject::Kind::Characteristic: return CharacteristicInterface;
    case GattObject::Kind::Descriptor: return DescriptorInterface;
    }
    return ServiceInterface;
}

QVariantMap BluezStandIn::GattProperties(const GattObject& object) const
{
    // One field holds the parent's path for all three kinds; only the property name differs:
    // Device, Service or Characteristic.
    const QVariant parent = QVariant::fromValue(QDBusObjectPath(object.parentPath));
    switch (object.kind) {
    case GattObject::Kind::Service:
        return {{"UUID", object.uuid}, {"Device", parent}, {"Primary", true},
                {"Includes", QVariant::fromValue(QList<QDBusObjectPath>{})}};
    case GattObject::Kind::Characteristic: {
        QStringList flags;
        if (object.characteristic->writable) flags << "write-without-response" << "write";
        if (object.characteristic->notifies) flags << "notify";
        // A characteristic that can neither be written nor notify is listed as readable, so Flags
        // is not empty. One that can do both gets write-without-response, write and notify.
        if (flags.isEmpty()) flags << "read";
        return {{"UUID", object.uuid}, {"Service", parent}, {"Value", object.value},
                {"Notifying", object.notifying}, {"Flags", flags}};
    }
    case GattObject::Kind::Descriptor:
        return {{"UUID", object.uuid}, {"Characteristic", parent}, {"Value", object.value},
                {"Flags", QStringList{"read", "write"}}};
    }
    return {};
}

BluezStandIn::InterfaceMap BluezStandIn::InterfacesAt(const QString& path) const
{
    // Property calls, GetManagedObjects and the InterfacesAdded signals all build on this method,
    // so they describe an object in the same way. The map is made anew for each request from the
    // current state, and an empty one means that nothing exists at the path.
    const InterfaceMap standard{{"org.freedesktop.DBus.Introspectable", {}}, {PropertiesInterface, {}}};
    InterfaceMap interfaces;
    if (path == AdapterPath) {
        interfaces = standard;
        interfaces[AdapterInterface] = AdapterProperties();
    }
    for (const auto& [address, device] : _devices) {
        if (path == device.path) {
            interfaces = standard;
            interfaces[DeviceInterface] = DeviceProperties(device);
        }
        for (const GattObject& object : device.gatt) {
            // GATT objects stay hidden until the services are resolved, so a caller that announces
            // them has to set that flag first.
            if (path != object.path || !device.servicesResolved) continue;
            interfaces = standard;
            interfaces[GattInterface(object.kind)] = GattProperties(object);
        }
    }
    return interfaces;
}

QVariant BluezStandIn::ManagedObjects() const
{
    ObjectMap objects;
    std::vector<QString> paths{AdapterPath};
    for (const auto& [address, device] : _devices) {
        paths.push_back(device.path);
        if (!device.servicesResolved) continue;
        for (const GattObject& object : device.gatt) paths.push_back(object.path);
    }
    // The map sorts by path, so the order in which the paths were gathered does not matter to the
    // client.
    for (const QString& path : paths) objects[QDBusObjectPath(path)] = InterfacesAt(path);
    return QVariant::fromValue(objects);
}

void BluezStandIn::HandleAdapter(const QDBusMessage& call)
{
    const QString member = call.member();
    if (member == "SetDiscoveryFilter") {
        Reply(call);
    } else if (member == "GetDiscoveryFilters") {
        Reply(call, {QStringList{"UUIDs", "RSSI", "Pathloss", "Transport", "DuplicateData", "Discoverable", "Pattern"}});
    } else if (member == "StartDiscovery") {
        if (!_powered) return Fail(call, ErrorNotReady, "Resource Not Ready");
        // Replying before the scan starts puts the answer ahead of the Discovering signal and of
        // any device found. A second StartDiscovery also succeeds, since the method below returns
        // early while a scan is running.
        Reply(call);
        StartDiscovery();
    } else if (member == "StopDiscovery") {
        if (!_discovering) return Fail(call, ErrorFailed, "No discovery started");
        Reply(call);
        StopDiscovery();
    } else if (member == "RemoveDevice") {
        Reply(call);
    } else {
        Fail(call, ErrorNotSupported, "Operation is not supported");
    }
}

void BluezStandIn::SetPowered(bool powered)
{
    // Setting the present value again sends no signal. Switching off ends the scan first, while
    // the adapter still reads as discovering, then drops the links and announces the change last.
    // Switching on resumes neither.
    if (powered == _powered) return;
    _powered = powered;
    if (!powered) {
        if (_discovering) StopDiscovery();
        _radio->DisconnectAll();
    }
    PropertiesChanged(AdapterPath, AdapterInterface, {{"Powered", powered}});
}

void BluezStandIn::StartDiscovery()
{
    if (_discovering) return;
    // Set before the scan begins, because Seen discards reports while this is false and the radio
    // might report from within the call.
    _discovering = true;
    PropertiesChanged(AdapterPath, AdapterInterface, {{"Discovering", true}});
    _radio->ScanForPeripherals({}, nullptr,
                               [self = _self.Get()](const std::string& address, const std::optional<std::string>&,
                                                    int rssi, const common::Bytes&) {
                                   if (auto* standIn = self.Lock()) standIn->Seen(address, rssi);
                               });
}

void BluezStandIn::StopDiscovery()
{
    // Cleared before the scan is stopped, so a report that still arrives is dropped by Seen.
    _discovering = false;
    _radio->StopScan();
    PropertiesChanged(AdapterPath, AdapterInterface, {{"Discovering", false}});
    for (auto& [address, device] : _devices) {
        // A signal strength is valid only while scanning. Devices heard in this scan lose theirs
        // and clients are told to forget it; the devices themselves stay known.
        if (!device.rssi) continue;
        device.rssi.reset();
        PropertiesChanged(device.path, DeviceInterface, {}, {"RSSI"});
    }
}

void BluezStandIn::Seen(const std::string& address, int rssi)
{
    const auto peripheral = _radio->Find(address);
    if (!peripheral || !_discovering) return;
    // Must be read before DeviceFor, which adds a missing entry and would make the address look
    // known.
    const bool known = _devices.contains(address);
    Device& device = DeviceFor(peripheral);
    device.rssi = static_cast<qint16>(rssi);
    if (known) PropertiesChanged(device.path, DeviceInterface, {{"RSSI", QVariant::fromValue(*device.rssi)}});
}

BluezStandIn::Device& BluezStandIn::DeviceFor(const std::shared_ptr<sim::VirtualPeripheral>& peripheral)
{
    auto found = _devices.find(peripheral->Address());
    if (found != _devices.end()) return found->second;
    // The entry is complete, with peripheral, path and GATT list, before the signal goes out:
    // InterfacesAt finds the device by its path in _devices and reads those fields. The device's
    // services are built here but not announced until a connection resolves them.
    Device& device = _devices[peripheral->Address()];
    device.peripheral = peripheral;
    device.path = DevicePath(peripheral->Address());
    BuildGatt(device);
    Emit("/", ObjectManagerInterface, "InterfacesAdded",
         {QVariant::fromValue(QDBusObjectPath(device.path)), QVariant::fromValue(InterfacesAt(device.path))});
    return device;
}

// Radio callbacks keep the address and look the device up here, rather than holding a reference to
// it.
BluezStandIn::Device* BluezStandIn::DeviceOf(const std::string& address)
{
    auto found = _devices.find(address);
    return found == _devices.end() ? nullptr : &found->second;
}

BluezStandIn::GattObject* BluezStandIn::GattAt(Device& device, const QString& path)
{
    // This also covers callbacks that arrive after a disconnect: the object is no longer found,
    // and they do nothing.
    if (!device.servicesResolved) return nullptr;
    auto found = std::find_if(device.gatt.begin(), device.gatt.end(), [&](const GattObject& o) { return o.path == path; });
    return found == device.gatt.end() ? nullptr : &*found;
}

// Handles as a stack numbers them: the service, then per characteristic its declaration and
// value, then its CCC descriptor.
void BluezStandIn::BuildGatt(Device& device)
{
    // Appends an object and returns a reference for the fields that differ by kind. The callers
    // finish with it before the next add, which may move the list's elements.
    const auto add = [&](GattObject::Kind kind, const QString& path, const QString& parent, const QString& uuid,
                         const std::string& serviceUuid) -> GattObject& {
        GattObject& object = device.gatt.emplace_back();
        object.kind = kind;
        object.path = path;
        object.parentPath = parent;
        object.uuid = uuid;
        object.serviceUuid = serviceUuid;
        return object;
    };
    // Four hexadecimal digits with leading zeros, so handle 10 becomes 000a.
    const auto handleText = [](int handle) { return QString("%1").arg(handle, 4, 16, QChar('0')); };
    int handle = 1;
    for (const auto& service : device.peripheral->Services()) {
        const QString servicePath = device.path + "/service" + handleText(handle++);
        add(GattObject::Kind::Service, servicePath, device.path, BluezUuid(service.uuid), service.uuid);
        for (const auto& characteristic : service.characteristics) {
            const QString path = servicePath + "/char" + handleText(handle);
            // Two handles go to the declaration and the value, though the path shows only the
            // first. For one service with two notifying characteristics this gives service0001,
            // char0002 with desc0004, then char0005 with desc0007.
            handle += 2;
            add(GattObject::Kind::Characteristic, path, servicePath, BluezUuid(characteristic.uuid), service.uuid)
                .characteristic = characteristic;
            if (!characteristic.notifies) continue;
            GattObject& configuration =
                add(GattObject::Kind::Descriptor, path + "/desc" + handleText(handle++), path, ConfigurationUuid, service.uuid);
            configuration.characteristic = characteristic;
            // Two zero bytes are the descriptor's value with notifications and indications both
            // off.
            configuration.value = QByteArray(2, 0);
        }
    }
}

void BluezStandIn::ExportGatt(Device& device)
{
    // Has to come before the loop, since InterfacesAt returns nothing for GATT objects while it is
    // false. The list runs from service to characteristic to descriptor, so a parent is announced
    // before its children.
    device.servicesResolved = true;
    for (const GattObject& object : device.gatt) {
        Emit("/", ObjectManagerInterface, "InterfacesAdded",
             {QVariant::fromValue(QDBusObjectPath(object.path)), QVariant::fromValue(InterfacesAt(object.path))});
    }
}

void BluezStandIn::RemoveGatt(Device& device)
{
    // Objects that were not announced need no removal, and there can be no held writes either, as
    // GattAt gave out no object to write to.
    if (!device.servicesResolved) return;
    // Backwards through the list, so descriptors go before their characteristic and
    // characteristics before their service.
    for (auto object = device.gatt.rbegin(); object != device.gatt.rend(); ++object) {
        Emit("/", ObjectManagerInterface, "InterfacesRemoved",
             {QVariant::fromValue(QDBusObjectPath(object->path)),
              QStringList{"org.freedesktop.DBus.Introspectable", PropertiesInterface, GattInterface(object->kind)}});
        object->notifying = false;
        // The link is gone and no completion will settle these calls, so each gets an error;
        // otherwise its caller would wait until its own timeout.
        for (const QDBusMessage& write : object->pendingWrites) Fail(write, ErrorFailed, "Not connected");
        object->pendingWrites.clear();
    }
    device.servicesResolved = false;
}

void BluezStandIn::HandleDevice(const QDBusMessage& call, Device& device)
{
    const QString member = call.member();
    if (member == "Connect") {
        if (!_powered) return Fail(call, ErrorNotReady, "Resource Not Ready");
        // There is one slot for a waiting Connect, so a second call during an attempt is refused
        // rather than overwriting the first and leaving it unanswered.
        if (device.pendingConnect) return Fail(call, ErrorInProgress, "In Progress");
        if (device.connected && device.servicesResolved) return Reply(call);
        call.setDelayedReply(true);
        // Stored before the attempt starts, so that a callback from within Connect already finds
        // it. The answer comes from OnCharacteristicFound on success and from OnDisconnected on
        // failure.
        device.pendingConnect = call;
        Connect(device);
    } else if (member == "Disconnect") {
        // A Disconnect during a connection attempt is accepted and cancels it: OnDisconnected
        // first fails the waiting Connect, then answers this call. Several waiting Disconnects are
        // collected and answered together.
        if (!device.connected && !device.pendingConnect) return Reply(call);
        call.setDelayedReply(true);
        device.pendingDisconnects.push_back(call);
        _radio->DisconnectAll();
    } else {
        Fail(call, ErrorNotSupported, "Operation is not supported");
    }
}

void BluezStandIn::Connect(Device& device)
{
    // Characteristics are counted afresh for each connection; a count left from the last one would
    // miss the total.
    device.characteristicsFound = 0;
    const std::string address = device.peripheral->Address();
    const auto self = _self.Get();
    _radio->ConnectToPeripheral(
        address, {[self](const std::string& a) {
                      auto* standIn = self.Lock();
                      Device* device = standIn ? standIn->DeviceOf(a) : nullptr;
                      if (!device) return;
                      // The link alone does not answer the client's Connect, which waits until the
                      // characteristics have been found as well.
                      device->connected = true;
                      standIn->PropertiesChanged(device->path, DeviceInterface, {{"Connected", true}});
                  },
                  nullptr,
                  [self](const std::string& a, const std::string&, const std::string&) {
                      if (auto* standIn = self.Lock()) standIn->OnCharacteristicFound(a);
                  },
                  [self](const std::string& a) {
                      if (auto* standIn = self.Lock()) standIn->OnDisconnected(a);
                  }});
}

void BluezStandIn::OnCharacteristicFound(const std::string& address)
{
    Device* device = DeviceOf(address);
    if (!device) return;
    const auto total = std::count_if(device->gatt.begin(), device->gatt.end(),
                                     [](const GattObject& o) { return o.kind == GattObject::Kind::Characteristic; });
    // Goes on exactly once per connection. With three characteristics the first two reports return
    // here, the third passes, and a further one would make 4 and return again.
    if (++device->characteristicsFound != static_cast<std::size_t>(total)) return;
    // The objects are announced first, then ServicesResolved, then Connect is answered, so a
    // client that acts on either finds the whole tree in place. The exchange empties the slot as
    // the call is taken out.
    ExportGatt(*device);
    PropertiesChanged(device->path, DeviceInterface, {{"ServicesResolved", true}});
    if (device->pendingConnect) Reply(*std::exchange(device->pendingConnect, std::nullopt));
}

void BluezStandIn::OnDisconnected(const std::string& address)
{
    Device* device = DeviceOf(address);
    if (!device) return;
    // Waiting calls fail first, then the GATT objects go, then the properties change, and the
    // Disconnect calls are answered last, when the client can already see the final state.
    if (device->pendingConnect) Fail(*std::exchange(device->pendingConnect, std::nullopt), ErrorFailed, "le-connection-abort-by-local");
    if (device->pendingNotify) Fail(*std::exchange(device->pendingNotify, std::nullopt), ErrorFailed, "Not connected");
    RemoveGatt(*device);
    // An attempt that did not get as far as a link had not announced Connected, so there is no
    // change to signal.
    if (device->connected) {
        device->connected = false;
        PropertiesChanged(device->path, DeviceInterface, {{"ServicesResolved", false}, {"Connected", false}});
    }
    for (const QDBusMessage& call : device->pendingDisconnects) Reply(call);
    device->pendingDisconnects.clear();
}

void BluezStandIn::HandleCharacteristic(const QDBusMessage& call, Device& device, GattObject& object)
{
    const QString member = call.member();
    if (member == "ReadValue") {
        // Answers from the stored value, the latest notification, without asking the radio.
        Reply(call, {object.value});
    } else if (member == "WriteValue") {
        Write(call, device, object);
    } else if (member == "StartNotify") {
        StartNotify(call, device, object);
    } else if (member == "StopNotify") {
        if (!object.notifying) return Fail(call, ErrorFailed, "No notify session started");
        // Clearing the flag is enough to silence the characteristic, because OnNotification skips
        // objects that are not notifying.
        object.notifying = false;
        Reply(call);
        PropertiesChanged(object.path, CharacteristicInterface, {{"Notifying", false}});
    } else {
        Fail(call, ErrorNotSupported, "Operation is not supported");
    }
}

void BluezStandIn::Write(const QDBusMessage& call, Device& device, GattObject& object)
{
    const QVariantList arguments = call.arguments();
    const QByteArray value = arguments.value(0).toByteArray();
    // A nested map arrives as an unparsed QDBusArgument, which qdbus_cast unpacks. Without a type
    // option the write counts as a request.
    const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(1));
    const QString type = options.value("type", "request").toString();
    if (!object.characteristic->writable) return Fail(call, ErrorNotPermitted, "Write not permitted");
    if (type != "request" && type != "command") return Fail(call, ErrorInvalidArguments, "Invalid arguments in method call");
    if (_failWrites) return Fail(call, ErrorFailed, "Operation failed with ATT error: 0x0e");
    const bool withResponse = type == "request";
    const std::string address = device.peripheral->Address();
    if (withResponse) {
        call.setDelayedReply(true);
        // Queued before the radio is called, so a completion from within that call finds it.
        object.pendingWrites.push_back(call);
    }
    // The callback captures address and path and looks both up again, since the link may have gone
    // meanwhile. It answers the oldest waiting call, and so relies on writes to a characteristic
    // completing in the order they were issued.
    _radio->WriteCharacteristic(address, object.serviceUuid, object.characteristic->uuid, BytesOf(value),
                                static_cast<int>(value.size()), withResponse,
                                [self = _self.Get(), address, path = object.path](const std::string&) {
                                    auto* standIn = self.Lock();
                                    Device* device = standIn ? standIn->DeviceOf(address) : nullptr;
                                    GattObject* object = device ? standIn->GattAt(*device, path) : nullptr;
                                    if (!object || object->pendingWrites.empty()) return;
                                    standIn->Reply(object->pendingWrites.front());
                                    object->pendingWrites.pop_front();
                                });
    // A command expects no confirmation, so it is answered as soon as the radio has been given the
    // data.
    if (!withResponse) Reply(call);
}

void BluezStandIn::StartNotify(const QDBusMessage& call, Device& device, GattObject& object)
{
    if (!object.characteristic->notifies) return Fail(call, ErrorNotSupported, "Operation is not supported");
    if (object.notifying) return Reply(call);
    // One StartNotify may wait per device, whichever characteristic it is for, since the slot
    // belongs to the device.
    if (device.pendingNotify) return Fail(call, ErrorInProgress, "In Progress");
    call.setDelayedReply(true);
    device.pendingNotify = call;
    const std::string address = device.peripheral->Address();
    const QString path = object.path;
    const auto self = _self.Get();
    _radio->SubscribeCharacteristic(
        address, object.serviceUuid, object.characteristic->uuid,
        [self, path](const std::string& a, const std::string&) {
            auto* standIn = self.Lock();
            Device* device = standIn ? standIn->DeviceOf(a) : nullptr;
            GattObject* object = device ? standIn->GattAt(*device, path) : nullptr;
            if (!object) return;
            object->notifying = true;
            // Drops the value of an earlier session, so ReadValue returns nothing old before the
            // first notification.
            object->value = QByteArray();
            // The property changes before the call is answered, so a client sees Notifying as true
            // once StartNotify returns.
            standIn->PropertiesChanged(path, CharacteristicInterface, {{"Notifying", true}});
            if (device->pendingNotify) standIn->Reply(*std::exchange(device->pendingNotify, std::nullopt));
        },
        [self](const std::string& a, const std::string& uuid, const common::Bytes& data) {
            if (auto* standIn = self.Lock()) standIn->OnNotification(a, uuid, data);
        });
}

void BluezStandIn::OnNotification(const std::string& address, const std::string& characteristicUuid,
                                  const common::Bytes& data)
{
    Device* device = DeviceOf(address);
    if (!device) return;
    // The radio names the characteristic but not its service, so each notifying object with a
    // matching UUID takes the value.
    for (GattObject& object : device->gatt) {
        if (object.kind != GattObject::Kind::Characteristic || !object.notifying) continue;
        if (!sim::GattUuid::Same(object.characteristic->uuid, characteristicUuid)) continue;
        object.value = BytesOf(data);
        PropertiesChanged(object.path, CharacteristicInterface, {{"Value", object.value}});
    }
}

void BluezStandIn::HandleDescriptor(const QDBusMessage& call, GattObject& object)
{
    if (call.member() == "ReadValue") {
        Reply(call, {object.value});
    } else if (call.member() == "WriteValue") {
        Fail(call, ErrorNotPermitted, "Write not permitted");
    } else {
        Fail(call, ErrorNotSupported, "Operation is not supported");
    }
}

void BluezStandIn::HandleControl(const QDBusMessage& call)
{
    const QString member = call.member();
    const QVariantList arguments = call.arguments();
    if (call.interface() != ControlInterface) {
        Fail(call, "org.freedesktop.DBus.Error.UnknownMethod", QString("No method %1.").arg(member));
    } else if (member == "SetFault") {
        const QString fault = arguments.value(0).toString();
        const bool on = arguments.value(1).toBool();
        if (fault == "refuse-connect") {
            // The fault is phrased the other way round from the engine's switch, so turning it on
            // clears the permission.
            _engine->acceptsConnections = !on;
        } else if (fault == "fail-writes") {
            _failWrites = on;
        } else if (fault == "answer-nothing") {
            _engine->faults.answerNothing = on;
        } else if (fault == "answer-late") {
            // Turning the fault off restores a delay of zero.
            _engine->faults.answerDelaySeconds = on ? LateAnswerSeconds : 0;
        } else {
            return Fail(call, "org.freedesktop.DBus.Error.InvalidArgs", QString("No fault named '%1'.").arg(fault));
        }
        Reply(call);
    } else if (member == "DropLink") {
        _engine->DropLink();
        Reply(call);
    } else if (member == "PressKey") {
        const auto key = arguments.value(0).toUInt();
        // The check needs BackwardKey to remain the highest key value; a key added after it would
        // be refused here.
        if (key > static_cast<unsigned>(sim::SimulatedTrainEngine::Key::BackwardKey))
            return Fail(call, "org.freedesktop.DBus.Error.InvalidArgs", QString("No key %1.").arg(key));
        _engine->PressKey(static_cast<sim::SimulatedTrainEngine::Key>(key));
        Reply(call);
    } else if (member == "EngineState") {
        Reply(call, {EngineState()});
    } else if (member == "SlotDecodes") {
        // The type is checked strictly because a wider number would be cut down silently: 300 as a
        // byte becomes 44 and would name another slot.
        if (arguments.size() != 1 || arguments[0].metaType() != QMetaType::fromType<uchar>())
            return Fail(call, "org.freedesktop.DBus.Error.InvalidArgs", "SlotDecodes takes the slot (y).");
        const auto slot = static_cast<std::uint8_t>(arguments[0].value<uchar>());
        Reply(call, {sim::SlotPlayback::TryGetSlotClip(*_engine, slot).has_value()});
    } else if (member == "MethodCalls") {
        Reply(call, {_methodCalls});
    } else {
        Fail(call, "org.freedesktop.DBus.Error.UnknownMethod", QString("No method %1.").arg(member));
    }
}

// Keys of the maps are numbers in decimal: a{sv} is what every D-Bus client reads without help.
QVariantMap BluezStandIn::EngineState() const
{
    QVariantMap programs;
    for (const auto& [key, program] : _engine->Programs()) {
        // Programs have a two-part key but the result is keyed by the first part alone, so just
        // those whose second part is 0 are reported and none overwrites another.
        if (key.second != 0) continue;
        QByteArray sounds;
        // Keeps the first byte of each step in program order: steps beginning with 5 and 9 give
        // the two bytes 5 and 9.
        for (const auto& step : program) sounds.append(static_cast<char>(step[0]));
        programs.insert(QString::number(key.first), sounds);
    }
    QVariantMap choices;
    for (const auto& [target, sound] : _engine->SoundChoices()) {
        choices.insert(QString::number(target), QVariant::fromValue(static_cast<uchar>(sound)));
    }
    const auto& played = _engine->PlayedSounds();
    // The sizes are narrowed to int so that they travel as ordinary D-Bus integers, and the sound
    // lists go as byte arrays.
    return {{"Speed", _engine->Speed()},
            {"Backward", _engine->CurrentDirection() == sim::SimulatedTrainEngine::Direction::Backward},
            {"Light", static_cast<int>(_engine->Light())},
            {"Slots", static_cast<int>(_engine->Slots().size())},
            {"Writes", static_cast<int>(_engine->ReceivedWrites().size())},
            {"Connected", _engine->IsConnected()},
            {"PlayedSounds", QByteArray(reinterpret_cast<const char*>(played.data()), static_cast<qsizetype>(played.size()))},
            {"Programs", programs},
            {"SoundChoices", choices}};
}

}  // namespace toytrain::bluez
