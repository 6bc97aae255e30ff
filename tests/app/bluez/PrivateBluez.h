#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace toytrain::app::testing {

/// A private message bus (`dbus-daemon`) and the stand-in `bluetoothd` on it, each its own process,
/// started and stopped by its own handle. The machine's buses are never used: the bus's address
/// is what `DBUS_SYSTEM_BUS_ADDRESS` names for this process, set before anything opens a bus.
class PrivateBluez {
public:
    /// Bounds every wait for a process to start or stop.
    static constexpr int ProcessMilliseconds = 5000;

    PrivateBluez() = default;
    ~PrivateBluez();
    PrivateBluez(const PrivateBluez&) = delete;
    PrivateBluez& operator=(const PrivateBluez&) = delete;

    /// Starts the bus and points this process's system bus at it; false with the reason.
    bool StartBus(QString& error);
    const QString& BusAddress() const { return _address; }

    /// Starts a fresh stand-in (a fresh engine, not connected); false with the reason.
    bool StartStandIn(QString& error, const QStringList& arguments = {});
    /// Ends the stand-in at once, as a crashing daemon goes.
    void KillStandIn();
    void StopStandIn();
    bool StandInRunning() const { return _standIn.state() != QProcess::NotRunning; }

    /// Calls the stand-in's control interface; the reply's arguments, or the error's text.
    QVariantList Control(const QString& method, const QVariantList& arguments = {});
    QVariantMap EngineState();
    /// Turns the adapter on or off, as a user does (`Adapter1.Powered`).
    void SetPowered(bool powered);
    /// BlueZ calls the stand-in has answered.
    unsigned MethodCalls();

    void StopBus();

private:
    static void Stop(QProcess& process);

    QProcess _bus;
    QProcess _standIn;
    QString _address;
};

}  // namespace toytrain::app::testing
