#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"

namespace toytrain::bluez {

/// BlueZ 5.66's `org.bluez` D-Bus API in front of a virtual radio: one adapter
/// (`/org/bluez/hci0`), the radio's peripherals as LE devices found while discovering, and the
/// GATT objects of a connected one, so that a BLE central that talks to `bluetoothd` (Qt
/// Bluetooth on Linux) drives the simulated engine. It is the central of the radio: a
/// `Device1.Connect` connects the radio, a `WriteValue` is the radio's write with or without
/// response, a notification of the radio becomes a `Value` change.
///
/// What BlueZ does and this does too: `Alias` falls back to the address with dashes, `RSSI` is
/// re-reported while discovering and dropped when discovery stops, every notifying characteristic
/// has its CCC descriptor (written only through `StartNotify`: a `WriteValue` on it is
/// `NotPermitted`), `ServicesResolved` turns true before the `Connect` reply, the GATT objects go
/// when the link does. The radio has one link at a time.
///
/// Besides `org.bluez` it answers `org.toytrain.BluezStandIn1` at `/org/toytrain/standin`: the
/// faults (`SetFault` "refuse-connect", "fail-writes", "answer-nothing", "answer-late"), `DropLink`,
/// `PressKey(y)`, `EngineState` (a{sv}: "Speed", "Backward", "Light", "Slots", "Writes",
/// "Connected", "PlayedSounds" ay, "Programs" {tag: ay of the slots its program plays},
/// "SoundChoices" {target: y}), `SlotDecodes(y)` (the slot holds a sound the engine's chip
/// decodes) and `MethodCalls` (BlueZ calls answered so far).
class BluezStandIn : public QDBusVirtualObject {
public:
    static constexpr const char* Version = "5.66";
    static constexpr const char* ServiceName = "org.bluez";
    static constexpr const char* AdapterPath = "/org/bluez/hci0";
    static constexpr const char* AdapterAddress = "00:1A:7D:DA:71:13";
    static constexpr const char* ControlPath = "/org/toytrain/standin";
    static constexpr const char* ControlInterface = "org.toytrain.BluezStandIn1";
    /// Real-time seconds an engine told to answer late takes over each answer (as on the
    /// simulator panel).
    static constexpr double LateAnswerSeconds = 3.0;

    BluezStandIn(QDBusConnection bus, std::shared_ptr<sim::VirtualRadio> radio,
                 std::shared_ptr<sim::SimulatedTrainEngine> engine);
    ~BluezStandIn() override;
    BluezStandIn(const BluezStandIn&) = delete;
    BluezStandIn& operator=(const BluezStandIn&) = delete;

    /// Exports the objects and takes the name; false (with the bus's error) when either fails.
    bool Register(QString& error);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    using InterfaceMap = QMap<QString, QVariantMap>;

    struct GattObject {
        enum class Kind { Service, Characteristic, Descriptor };
        Kind kind = Kind::Service;
        QString path;
        QString parentPath;
        QString uuid;
        /// The peripheral's own texts, as the radio is asked with them.
        std::string serviceUuid;
        std::optional<sim::VirtualPeripheral::Characteristic> characteristic;
        bool notifying = false;
        QByteArray value;
        /// Writes with response waiting for their confirmation, oldest first.
        std::deque<QDBusMessage> pendingWrites;
    };

    struct Device {
        std::shared_ptr<sim::VirtualPeripheral> peripheral;
        QString path;
        bool connected = false;
        bool servicesResolved = false;
        std::optional<qint16> rssi;
        std::vector<GattObject> gatt;
        std::size_t characteristicsFound = 0;
        std::optional<QDBusMessage> pendingConnect;
        std::vector<QDBusMessage> pendingDisconnects;
        std::optional<QDBusMessage> pendingNotify;
    };

    void Reply(const QDBusMessage& call, const QVariantList& arguments = {});
    void Fail(const QDBusMessage& call, const QString& name, const QString& text);
    void Emit(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments);
    void PropertiesChanged(const QString& path, const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated = {});

    bool HandleProperties(const QDBusMessage& call);
    void HandleAdapter(const QDBusMessage& call);
    void HandleDevice(const QDBusMessage& call, Device& device);
    void HandleCharacteristic(const QDBusMessage& call, Device& device, GattObject& object);
    void HandleDescriptor(const QDBusMessage& call, GattObject& object);
    void HandleControl(const QDBusMessage& call);

    QVariantMap EngineState() const;
    QVariantMap AdapterProperties() const;
    QVariantMap DeviceProperties(const Device& device) const;
    QVariantMap GattProperties(const GattObject& object) const;
    static const char* GattInterface(GattObject::Kind kind);
    InterfaceMap InterfacesAt(const QString& path) const;
    QVariant ManagedObjects() const;

    void SetPowered(bool powered);
    void StartDiscovery();
    void StopDiscovery();
    void Seen(const std::string& address, int rssi);
    Device& DeviceFor(const std::shared_ptr<sim::VirtualPeripheral>& peripheral);
    Device* DeviceAt(const QString& path);
    Device* DeviceOf(const std::string& address);
    GattObject* GattAt(Device& device, const QString& path);
    void Connect(Device& device);
    void OnCharacteristicFound(const std::string& address);
    void OnDisconnected(const std::string& address);
    void BuildGatt(Device& device);
    void ExportGatt(Device& device);
    void RemoveGatt(Device& device);
    void Write(const QDBusMessage& call, Device& device, GattObject& object);
    void StartNotify(const QDBusMessage& call, Device& device, GattObject& object);
    void OnNotification(const std::string& address, const std::string& characteristicUuid, const common::Bytes& data);

    QDBusConnection _bus;
    std::shared_ptr<sim::VirtualRadio> _radio;
    std::shared_ptr<sim::SimulatedTrainEngine> _engine;
    std::map<std::string, Device> _devices;
    bool _powered = true;
    bool _discovering = false;
    bool _failWrites = false;
    unsigned _methodCalls = 0;
    /// Each BlueZ call on standard error (`TOYTRAIN_BLUEZ_TRACE` set).
    bool _trace = false;
    common::WeakSelf<BluezStandIn> _self{this};
};

}  // namespace toytrain::bluez
