#include "PrivateBluez.h"

#include <csignal>

#include <sys/prctl.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace toytrain::app::testing {

namespace {

constexpr const char* ControlConnection = "toytrain-standin-control";

/// The child ends with this process, even when a test crashes it.
void EndWithParent(QProcess& process)
{
    // Must be set before start, as it runs in the child between fork and exec. Linux ties this
    // signal to the thread that started the child, so start it from one that lives as long as the
    // tests.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

bool ReadLine(QProcess& process, QString& line)
{
    // Loops because output may arrive in pieces without a line end. A full line already buffered
    // is returned even if the process has ended.
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(PrivateBluez::ProcessMilliseconds))
            return false;
    }
    line = QString::fromUtf8(process.readLine()).trimmed();
    return true;
}

}  // namespace

PrivateBluez::~PrivateBluez()
{
    StopStandIn();
    StopBus();
}

bool PrivateBluez::StartBus(QString& error)
{
    _bus.setProgram("dbus-daemon");
    _bus.setArguments({"--config-file=" TOYTRAIN_PRIVATE_BUS_CONF, "--nofork", "--print-address=1"});
    // As root it warns that it cannot raise its file limit; nothing else it says matters here.
    _bus.setStandardErrorFile(QProcess::nullDevice());
    EndWithParent(_bus);
    _bus.start();
    if (!_bus.waitForStarted(ProcessMilliseconds)) {
        error = "dbus-daemon did not start: " + _bus.errorString();
        return false;
    }
    if (!ReadLine(_bus, _address) || !_address.startsWith("unix:")) {
        error = "dbus-daemon gave no address";
        Stop(_bus);
        return false;
    }
    // Set once the address is known. Qt keeps its system bus connection once opened, so a later
    // change would not move it.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", _address.toUtf8());
    return true;
}

bool PrivateBluez::StartStandIn(QString& error, const QStringList& arguments)
{
    _standIn.setProgram(TOYTRAIN_STANDIN);
    _standIn.setArguments(QStringList{"--bus", _address} + arguments);
    _standIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithParent(_standIn);
    _standIn.start();
    QString line;
    if (!_standIn.waitForStarted(ProcessMilliseconds) || !ReadLine(_standIn, line) || line != "ready") {
        error = "the stand-in bluetoothd did not start: " + _standIn.errorString();
        Stop(_standIn);
        return false;
    }
    return true;
}

void PrivateBluez::KillStandIn()
{
    if (_standIn.state() == QProcess::NotRunning) return;
    _standIn.kill();
    _standIn.waitForFinished(ProcessMilliseconds);
}

void PrivateBluez::StopStandIn() { Stop(_standIn); }

void PrivateBluez::StopBus()
{
    Stop(_bus);
    // connectToBus returns an existing connection of the same name whatever the address, so a kept
    // one would still point at the ended bus after a restart.
    QDBusConnection::disconnectFromBus(ControlConnection);
}

void PrivateBluez::Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // Allows 5 s for an orderly end and up to 5 s more after the kill.
    if (!process.waitForFinished(ProcessMilliseconds)) {
        process.kill();
        process.waitForFinished(ProcessMilliseconds);
    }
}

QVariantList PrivateBluez::Control(const QString& method, const QVariantList& arguments)
{
    QDBusConnection bus = QDBusConnection::connectToBus(_address, ControlConnection);
    QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", "/org/toytrain/standin",
                                                       "org.toytrain.BluezStandIn1", method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, ProcessMilliseconds);
    // Callers see a failure as a list holding one string.
    if (reply.type() == QDBusMessage::ErrorMessage) return {reply.errorMessage()};
    return reply.arguments();
}

void PrivateBluez::SetPowered(bool powered)
{
    QDBusConnection bus = QDBusConnection::connectToBus(_address, ControlConnection);
    QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", "/org/bluez/hci0", "org.freedesktop.DBus.Properties", "Set");
    // Properties.Set takes its value as a D-Bus variant, hence the QDBusVariant around the bool.
    call.setArguments({"org.bluez.Adapter1", "Powered", QVariant::fromValue(QDBusVariant(powered))});
    bus.call(call, QDBus::Block, ProcessMilliseconds);
}

QVariantMap PrivateBluez::EngineState()
{
    const QVariant state = Control("EngineState").value(0);
    // A failed call leaves a string here, which gives an empty map; a missing key then reads as 0
    // or false.
    return state.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(state) : QVariantMap();
}

unsigned PrivateBluez::MethodCalls() { return Control("MethodCalls").value(0).toUInt(); }

}  // namespace toytrain::app::testing
