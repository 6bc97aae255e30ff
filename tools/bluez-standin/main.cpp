// A stand-in `bluetoothd`: BlueZ's D-Bus API on a private bus, in front of the simulated engine.
//
//     bluetoothd --version
//     bluetoothd --bus <address> [--track] [--panel]
//
// It never looks for the machine's buses: it owns `org.bluez` only on the bus it is given, and
// prints "ready" once it does. `--track` puts the engine on its default loop, `--panel` shows
// the simulator panel (needs a display).

#include <cstdio>
#include <memory>
#include <string_view>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "BluezStandIn.h"
#include "app/panel/SimulatorPanel.h"
#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"

Q_IMPORT_QML_PLUGIN(ToyTrainPlugin)
Q_IMPORT_QML_PLUGIN(ToyTrainPanelPlugin)

namespace {

using namespace toytrain;

constexpr const char* Usage = "usage: bluetoothd --version | --bus <address> [--track] [--panel]\n";
/// The engine's frames: short, so that an answer leaves soon after the write that caused it.
constexpr int FrameMilliseconds = 2;
static_assert(bluez::BluezStandIn::LateAnswerSeconds == app::SimulatorPanel::LateAnswerSeconds,
              "an engine answers late by as much on the stand-in as on the panel");

struct Options {
    QString bus;
    bool track = false;
    bool panel = false;
};

bool Parse(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--bus" && i + 1 < argc) {
            options.bus = argv[++i];
        } else if (argument == "--track") {
            options.track = true;
        } else if (argument == "--panel") {
            options.panel = true;
        } else {
            std::fprintf(stderr, "Unknown argument '%s'.\n", argv[i]);
            return false;
        }
    }
    if (options.bus.isEmpty()) std::fprintf(stderr, "The bus to serve is missing (--bus <address>).\n");
    return !options.bus.isEmpty();
}

std::unique_ptr<QObject> ShowPanel(QQmlEngine& engine, app::SimulatorPanel& panel)
{
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/ToyTrain/Panel/SimulatorPanelWindow.qml"));
    std::unique_ptr<QObject> window(component.createWithInitialProperties({{"panel", QVariant::fromValue(&panel)}}));
    if (!window) common::Log::Error("The simulator panel failed: {0}", component.errorString().toStdString());
    return window;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("%s\n", bluez::BluezStandIn::Version);
        return 0;
    }
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::unique_ptr<QCoreApplication> application = options.panel ? std::make_unique<QGuiApplication>(argc, argv)
                                                                   : std::make_unique<QCoreApplication>(argc, argv);
    QDBusConnection bus = QDBusConnection::connectToBus(options.bus, "toytrain-standin");
    if (!bus.isConnected()) {
        std::fprintf(stderr, "Cannot reach the bus %s: %s\n", qPrintable(options.bus), qPrintable(bus.lastError().message()));
        return 1;
    }

    auto radio = std::make_shared<sim::VirtualRadio>();
    sim::SimulatedTrainEngine::Options engineOptions;
    if (options.track) engineOptions.track = sim::Track::DefaultLayout();
    auto engine = radio->AddEngine(engineOptions);
    radio->initializeSeconds = 0;
    auto standIn = std::make_unique<bluez::BluezStandIn>(bus, radio, engine);
    // The radio is up before the first call can come.
    while (!radio->IsInitialized()) engine::Engine::Tick(0);
    QString error;
    if (!standIn->Register(error)) {
        std::fprintf(stderr, "The stand-in cannot serve: %s\n", qPrintable(error));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 lastNs = clock.nsecsElapsed();
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        // Without its bus the stand-in serves no one.
        if (!bus.isConnected()) {
            std::fprintf(stderr, "The bus %s is gone.\n", qPrintable(options.bus));
            frames.stop();
            application->exit(1);
            return;
        }
        const qint64 now = clock.nsecsElapsed();
        engine::Engine::Tick(static_cast<double>(now - lastNs) / 1e9);
        lastNs = now;
    });
    frames.start(FrameMilliseconds);

    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<app::SimulatorPanel> panel;
    std::unique_ptr<QObject> panelWindow;
    if (options.panel) {
        qml = std::make_unique<QQmlEngine>();
        panel = std::make_unique<app::SimulatorPanel>(radio, engine);
        panelWindow = ShowPanel(*qml, *panel);
    }

    std::printf("ready\n");
    std::fflush(stdout);
    const int status = application->exec();

    panelWindow.reset();
    panel.reset();
    qml.reset();
    standIn.reset();
    engine::Engine::Reset();
    engine::StaticResets::RunAll();
    return status;
}
