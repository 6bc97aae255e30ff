// The app's tour over its real Bluetooth path: a private bus and the stand-in bluetoothd on it,
// each started and stopped by its own handle, then the app's tour with `--bluez-bus` on that bus.
//
//     toytrain_bluez_tour <app> <app arguments...>
//
// Ends as the app ends (its status), or fails when it runs longer than the bound.

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "PrivateBluez.h"

namespace {

/// The tour over the stand-in takes well under a minute; this bounds a hung one.
constexpr int AppMilliseconds = 240'000;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: toytrain_bluez_tour <app> <app arguments...>\n");
        return 2;
    }
    toytrain::app::testing::PrivateBluez bluez;
    QString error;
    if (!bluez.StartBus(error) || !bluez.StartStandIn(error)) {
        std::fprintf(stderr, "No stand-in bluetoothd: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("tour: the stand-in bluetoothd on the private bus %s\n", qPrintable(bluez.BusAddress()));
    std::fflush(stdout);

    QProcess app;
    app.setProgram(arguments[1]);
    app.setArguments(arguments.mid(2) + QStringList{"--bluez-bus", bluez.BusAddress()});
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    app.start();
    if (!app.waitForStarted(toytrain::app::testing::PrivateBluez::ProcessMilliseconds)) {
        std::fprintf(stderr, "The app did not start: %s\n", qPrintable(app.errorString()));
        return 1;
    }
    if (!app.waitForFinished(AppMilliseconds)) {
        std::fprintf(stderr, "The app's tour ran longer than %d s: stopped.\n", AppMilliseconds / 1000);
        app.kill();
        app.waitForFinished(toytrain::app::testing::PrivateBluez::ProcessMilliseconds);
        return 1;
    }
    const bool crashed = app.exitStatus() != QProcess::NormalExit;
    std::printf("tour: over BlueZ in %.1f s of wall time; the stand-in answered %u BlueZ calls\n",
                static_cast<double>(clock.elapsed()) / 1000.0, bluez.MethodCalls());
    if (crashed) std::fprintf(stderr, "The app crashed.\n");
    return crashed ? 1 : app.exitCode();
}
