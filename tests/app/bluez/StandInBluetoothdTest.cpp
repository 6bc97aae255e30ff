#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include "BluezTestBed.h"

namespace toytrain::app::testing {
namespace {

constexpr const char* Properties = "org.freedesktop.DBus.Properties";
// BlueZ builds a device's path from the adapter's path and the device's address, with underscores
// in place of the colons.
constexpr const char* EnginePath = "/org/bluez/hci0/dev_E0_7D_EA_00_00_01";

/// Writes down, in the order they arrive, the stand-in's signals a central listens to.
class SignalJournal : public QObject {
    Q_OBJECT

public:
    QStringList entries;

public Q_SLOTS:
    void OnPropertiesChanged(const QDBusMessage& message)
    {
        // The signal carries the interface name, the changed properties and the invalidated names,
        // in that order. Only the changed ones are journalled, so a property that is merely
        // invalidated leaves no entry.
        const QVariantMap changed = qdbus_cast<QVariantMap>(message.arguments().value(1));
        for (auto property = changed.begin(); property != changed.end(); ++property) {
            // One entry per property, as text: an RSSI of -60 becomes the path followed by "
            // RSSI=-60", and a true flag ends in "=true".
            entries << message.path() + " " + property.key() + "=" + property.value().toString();
        }
    }
    void OnInterfacesAdded(const QDBusMessage& message)
    {
        entries << "added " + qvariant_cast<QDBusObjectPath>(message.arguments().value(0)).path();
    }
};

/// The stand-in bluetoothd on its own, as a central sees it on the bus.
class StandInBluetoothd : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(privateBluez->StartStandIn(error)) << error.toStdString();
        // An empty path matches signals from any object, so the adapter and the devices are both
        // heard. InterfacesAdded is taken from the root object only.
        bus.connect("org.bluez", "", Properties, "PropertiesChanged", &journal, SLOT(OnPropertiesChanged(QDBusMessage)));
        bus.connect("org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "InterfacesAdded", &journal,
                    SLOT(OnInterfacesAdded(QDBusMessage)));
    }

    void TearDown() override { privateBluez->StopStandIn(); }

    QDBusMessage Call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", path, interface, method);
        call.setArguments(arguments);
        // Blocking here runs no event loop, so signals that arrive meanwhile reach the journal
        // only in a later Await. A refusal comes back as a message of type ErrorMessage, which the
        // tests inspect.
        return bus.call(call, QDBus::Block, PrivateBluez::ProcessMilliseconds);
    }

    bool Await(const std::function<bool()>& done) { return AwaitOverBluez(harness, done, 3.0); }

    int Count(const QString& entry) const { return static_cast<int>(journal.entries.count(entry)); }

    engine::testing::Harness harness;
    QDBusConnection bus = QDBusConnection::connectToBus(privateBluez->BusAddress(), "toytrain-standin-test");
    SignalJournal journal;
};

TEST_F(StandInBluetoothd, AnswersItsVersionAsBlueZ566)
{
    QProcess version;
    version.start(TOYTRAIN_STANDIN, {"--version"});
    ASSERT_TRUE(version.waitForFinished(PrivateBluez::ProcessMilliseconds));
    EXPECT_EQ(version.readAllStandardOutput().trimmed().toStdString(), "5.66");
}

TEST_F(StandInBluetoothd, ADiscoveryAddsTheEngineAndReportsItsSignalAgainUntilItStops)
{
    Call("/org/bluez/hci0", "org.bluez.Adapter1", "StartDiscovery");
    // Two equal entries are needed to show that the signal strength is repeated while discovery
    // runs; the check after it shows that the device was still added only once.
    ASSERT_TRUE(Await([&] { return Count(QString(EnginePath) + " RSSI=-60") >= 2; }));
    EXPECT_EQ(Count(QString("added ") + EnginePath), 1);
    // Properties.Get wraps its result in a D-Bus variant, which has to be unwrapped before the
    // value can be read.
    EXPECT_EQ(Call(EnginePath, Properties, "Get", {"org.bluez.Device1", "Alias"})
                  .arguments().value(0).value<QDBusVariant>().variant().toString().toStdString(),
              "Zentr 2.0");
    Call("/org/bluez/hci0", "org.bluez.Adapter1", "StopDiscovery");
    const QDBusMessage rssi = Call(EnginePath, Properties, "Get", {"org.bluez.Device1", "RSSI"});
    // Once discovery has stopped the device has no RSSI any more, so reading it is an error and
    // not an old value.
    EXPECT_EQ(rssi.type(), QDBusMessage::ErrorMessage);
}

TEST_F(StandInBluetoothd, ServicesAreResolvedBeforeTheConnectReplyAndTheConfigurationDescriptorIsNotWritable)
{
    Call("/org/bluez/hci0", "org.bluez.Adapter1", "StartDiscovery");
    ASSERT_TRUE(Await([&] { return Count(QString("added ") + EnginePath) == 1; }));
    QDBusMessage connect = QDBusMessage::createMethodCall("org.bluez", EnginePath, "org.bluez.Device1", "Connect");
    // Sent asynchronously so that the reply and the signals pass through the same event loop and
    // the journal keeps their order; a blocking Call would return before the signals were written
    // down.
    QDBusPendingCallWatcher reply(bus.asyncCall(connect, PrivateBluez::ProcessMilliseconds));
    QObject::connect(&reply, &QDBusPendingCallWatcher::finished, [&] { journal.entries << "Connect replied"; });
    ASSERT_TRUE(Await([&] { return journal.entries.contains("Connect replied"); }));
    EXPECT_FALSE(reply.isError()) << reply.error().message().toStdString();
    const auto resolved = journal.entries.indexOf(QString(EnginePath) + " ServicesResolved=true");
    // indexOf gives -1 for a missing entry, which would pass the "less than" check below, so
    // presence is asserted first.
    ASSERT_GE(resolved, 0);
    EXPECT_LT(resolved, journal.entries.indexOf("Connect replied"));

    // Handles as a stack numbers them: the engine's own service comes after three standard ones.
    const QString configuration = QString(EnginePath) + "/service000f/char0010/desc0012";
    // Follows the descriptor to its characteristic and reads that one's UUID. The paths hold
    // hexadecimal handles: the characteristic is declared at 0010, its value takes 0011, and the
    // descriptor follows at 0012.
    const QVariant owner = Call(configuration, Properties, "Get", {"org.bluez.GattDescriptor1", "Characteristic"})
                               .arguments().value(0).value<QDBusVariant>().variant();
    const QVariant uuid = Call(qvariant_cast<QDBusObjectPath>(owner).path(), Properties, "Get",
                               {"org.bluez.GattCharacteristic1", "UUID"}).arguments().value(0).value<QDBusVariant>().variant();
    EXPECT_EQ(uuid.toString().toStdString(), "b11b0003-bf9b-4a20-ba07-9218fec577d7");
    // The length is given because the second byte is zero and would otherwise end the string. The
    // two bytes are the little-endian 1 that turns notifications on; BlueZ keeps this descriptor
    // to itself and offers StartNotify instead.
    const QDBusMessage write = Call(configuration, "org.bluez.GattDescriptor1", "WriteValue", {QByteArray("\x01\x00", 2), QVariantMap()});
    EXPECT_EQ(write.errorName().toStdString(), "org.bluez.Error.NotPermitted");
}

}  // namespace
}  // namespace toytrain::app::testing

#include "StandInBluetoothdTest.moc"
