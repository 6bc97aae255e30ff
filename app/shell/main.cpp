#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include "app/panel/EngineSoundOutput.h"
#include "app/panel/SimulatorPanel.h"
#include "app/qml/DisplayMetrics.h"
#include "app/qml/SceneHost.h"
#include "app/qt/DesktopPermissions.h"
#include "app/qt/LogFile.h"
#include "app/qt/QtAudioOutput.h"
#include "app/qt/QtBleCentral.h"
#include "app/qt/QtDevice.h"
#include "app/qt/QtMicrophone.h"
#include "app/qt/QtPreferencesStore.h"
#include "app/shell/AppOptions.h"
#include "app/shell/BackKeyFilter.h"
#include "app/shell/DeskLayout.h"
#include "app/shell/FrameDriver.h"
#include "app/shell/PhoneShell.h"
#include "app/shell/RendererChoice.h"
#include "app/tour/AppTour.h"
#include "app/tour/QmlProblemRecorder.h"
#if TOYTRAIN_BLUEZ
#include "app/tour/StandInTourEngine.h"
#endif
#include "app/tour/Tour.h"
#include "app/tour/TourScreen.h"
#include "audio/AudioInitializer.h"
#include "audio/WaveFileMicrophone.h"
#include "common/Errors.h"
#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "platform/AssetFolder.h"
#include "platform/FolderAssetReader.h"
#include "platform/Services.h"
#include "sim/VirtualRadio.h"
#include "toytrain/capture/RecordingBleCentral.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/Scene.h"
#include "ui/screens/AppScenes.h"

Q_IMPORT_QML_PLUGIN(ToyTrainPlugin)
Q_IMPORT_QML_PLUGIN(ToyTrainPanelPlugin)

namespace {

using namespace toytrain;
using app::AppOptions;

std::vector<std::string> ArgumentsOf(const QStringList& arguments)
{
    std::vector<std::string> list;
    for (qsizetype i = 1; i < arguments.size(); ++i) list.push_back(arguments[i].toStdString());
    return list;
}

struct SimulatedDesk {
    std::shared_ptr<sim::VirtualRadio> radio;
    std::shared_ptr<sim::SimulatedTrainEngine> engine;
};

/// The simulated engine, or the machine's radio: the simulated one when asked, or when there is
/// no adapter and the real one was not asked for.
std::optional<SimulatedDesk> InstallRadio(const AppOptions& options)
{
    const bool simulate = options.radio == AppOptions::Radio::Simulated ||
                          (options.radio == AppOptions::Radio::Automatic && !app::QtBleCentral::HasAdapter());
    if (!simulate) {
        // Qt Bluetooth reads the system bus's address once, when it first opens that bus.
        if (options.bluezBus) qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray::fromStdString(*options.bluezBus));
        platform::Services::SetBle(std::make_shared<app::QtBleCentral>());
        return std::nullopt;
    }
    SimulatedDesk desk{std::make_shared<sim::VirtualRadio>(), nullptr};
    // On a desk the engine runs round its track; the tour puts it there when it shows the track.
    sim::SimulatedTrainEngine::Options engine;
    if (!options.tour) engine.track = sim::Track::DefaultLayout();
    desk.engine = desk.radio->AddEngine(engine);
    platform::Services::SetBle(desk.radio);
    return desk;
}

/// With `--capture`, a link log in front of the chosen central, its packets stamped with the
/// real time.
void InstallCapture(const AppOptions& options)
{
    if (!options.capture) return;
    platform::Services::SetBle(std::make_shared<capture::RecordingBleCentral>(
        platform::Services::SharedBle(), capture::RecordingBleCentral::OpenFile(*options.capture), options.captureVoice, [] {
            return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
        }));
}

/// The tour starts from a fresh install: its preferences live beside its pictures, never in
/// the user's.
std::shared_ptr<app::QtPreferencesStore> PreferencesFor(const AppOptions& options)
{
    if (!options.tour) return std::make_shared<app::QtPreferencesStore>();
    const QString file = QDir(QString::fromStdString(*options.tour)).filePath("preferences.ini");
    QFile::remove(file);
    return std::make_shared<app::QtPreferencesStore>(file);
}

/// The log is kept in the user's state folder; the tour's beside its pictures, as its preferences.
std::shared_ptr<app::LogFile> LogFileFor(const AppOptions& options)
{
    if (!options.tour) return std::make_shared<app::LogFile>(app::LogFile::DefaultPath());
    return std::make_shared<app::LogFile>(QDir(QString::fromStdString(*options.tour)).filePath("toytrain.log"));
}

void InstallServices(QWindow* window, const AppOptions& options)
{
    const auto assets = platform::AssetFolder::Find(QCoreApplication::applicationFilePath().toStdString(),
                                                    TOYTRAIN_BUILD_TREE_ASSET_DIR);
    if (options.microphoneFile) {
        platform::Services::SetMicrophone(audio::WaveFileMicrophone::FromFile(*options.microphoneFile));
    } else {
        platform::Services::SetMicrophone(std::make_shared<app::QtMicrophone>());
    }
    platform::Services::SetAudioOutput(std::make_shared<app::QtAudioOutput>(assets / "sounds"));
    platform::Services::SetPreferences(PreferencesFor(options));
    platform::Services::SetDevice(std::make_shared<app::QtDevice>(window));
    platform::Services::SetPermissions(std::make_shared<app::DesktopPermissions>());
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(assets));
}

constexpr int TourPictureWidth = 1280;

/// The look faults the tour knows of on this run ("en", "tablet.ja", "bluez.en" for the steps over
/// the stand-in bluetoothd), from --tour-known-looks.
std::vector<app::Tour::KnownLookFault> KnownLookFaults(const AppOptions& options)
{
    if (!options.tourKnownLooks) return {};
    QFile file(QString::fromStdString(*options.tourKnownLooks));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw common::ArgumentError("Cannot read the known look faults '" + *options.tourKnownLooks + "'.");
    }
    const QString language = QLocale().name().section('_', 0, 0);
    const QString run = (options.bluezBus ? "bluez." : "") + (options.tablet ? "tablet." + language : language);
    return app::Tour::ParseKnownLookFaults(QString::fromUtf8(file.readAll()), run);
}

/// The window goes to the background and comes back half a second later (of the driver's
/// clock), as when a child switches apps; no engine frames run in between.
void PauseAndResume(QQuickView& view, app::FrameDriver& driver)
{
    constexpr int AwayMs = 500;
    view.showMinimized();
    driver.After(AwayMs, [&view] { view.showNormal(); });
}

/// The phone's window, and the panel's beside it, together on the screen's available area.
void PlaceWindows(QQuickView& view, const app::DisplayMetrics::Profile& profile, QWindow* panel)
{
    const QSize device(profile.widthPixels, profile.heightPixels);
    const QScreen* screen = view.screen();
    if (!screen) {
        view.resize(device);
        return;
    }
    const auto placement = app::DeskLayout::Place(screen->availableGeometry(), device,
                                                  panel ? std::optional<QSize>(panel->size()) : std::nullopt);
    view.setGeometry(placement.phone);
    if (panel && placement.panel) panel->setPosition(placement.panel->topLeft());
}

/// The simulator panel's window: on a desktop with windows of its own, and for the tour's
/// pictures of it; never on a phone shell, which shows one window only.
std::unique_ptr<QObject> ShowPanel(QQmlEngine& engine, app::SimulatorPanel& panel, bool forTour, bool phone)
{
    const QString platform = QGuiApplication::platformName();
    if (!forTour && (phone || platform == "offscreen" || platform == "minimal")) return nullptr;
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/ToyTrain/Panel/SimulatorPanelWindow.qml"));
    std::unique_ptr<QObject> window(component.createWithInitialProperties({{"panel", QVariant::fromValue(&panel)}}));
    if (!window) common::Log::Error("The simulator panel failed: {0}", component.errorString().toStdString());
    return window;
}

void LoadFirstScene()
{
    const auto splash = navigation::Navigator::GetSceneName(navigation::Scene::Splash);
    if (splash && engine::SceneManager::IsRegistered(*splash)) {
        engine::SceneManager::LoadScene(*splash);
    } else {
        common::Log::Error("No first scene is registered: the window stays empty.");
    }
}

/// The tour runs offscreen unless a platform was chosen; that must be known before the
/// application object exists, so the arguments are only looked through here.
bool AsksForTour(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--tour") return true;
    }
    return false;
}

/// glibc raises its threshold for mapping a block of its own to the largest block freed so far
/// (up to 32 MB), so that after the first full-screen picture has gone every later one comes from
/// the heap, which then grows by the pictures' sizes and is not given back: 20 MB over the toy
/// gallery. A fixed threshold keeps big pictures in blocks of their own, returned when freed; at
/// 2 MB (a fifth of a full-screen picture on a phone) the smaller blocks that come and go every
/// frame stay in the heap, where they cost no mapping.
void GiveBigBlocksBack()
{
#if defined(__GLIBC__)
    constexpr int BigBlockBytes = 2 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, BigBlockBytes);
#endif
}

}  // namespace

int main(int argc, char* argv[])
{
    GiveBigBlocksBack();
    if (AsksForTour(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    application.setApplicationName("toytrain");
    // The desktop matches the window to its menu entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName("org.toytrain.ToyTrain");
    QGuiApplication::setWindowIcon(QIcon(":/qt/qml/ToyTrain/art/logo/app_icon.svg"));
    AppOptions options;
    try {
        options = AppOptions::Parse(ArgumentsOf(application.arguments()));
    } catch (const common::ArgumentError& error) {
        std::fprintf(stderr, "%s\n%s", error.what(), AppOptions::Usage());
        return 2;
    }
    std::unique_ptr<app::QmlProblemRecorder> qmlProblems;
    if (options.tour) {
        if (!QDir().mkpath(QString::fromStdString(*options.tour))) {
            std::fprintf(stderr, "Cannot make the tour's folder '%s'.\n", options.tour->c_str());
            return 2;
        }
        qmlProblems = std::make_unique<app::QmlProblemRecorder>();
    }
    const auto logFile = LogFileFor(options);
    common::Log::SetSink(app::LogFile::SinkTo(logFile));
    const app::QtMessagesToLogFile qtMessages(logFile);
    // The tour records the voice shipped with the tests when it is given none: found beside the
    // build tree the app was built in, or the source tree it was built from.
    if (options.tour && !options.microphoneFile) {
        const std::filesystem::path binary = QCoreApplication::applicationDirPath().toStdString();
        options.microphoneFile =
            AppOptions::TourVoice({binary / ".." / ".." / "..", std::filesystem::path(TOYTRAIN_BUILD_TREE_ASSET_DIR) / ".." / ".."});
        if (options.microphoneFile) std::printf("tour: recording the voice %s\n", options.microphoneFile->c_str());
    }
    if (options.language) QLocale::setDefault(QLocale(QString::fromStdString(*options.language)));

    app::RendererChoice::PreferSoftwareWhereOpenGlIsSoftware();
    auto view = std::make_unique<QQuickView>();
    // The tour runs on a stepped clock: as fast as the machine goes, the same on every machine.
    // Over BlueZ the engine is another process on the wall clock, and so is the tour.
    const bool steppedTour = options.tour && !options.bluezBus;
    app::FrameDriver driver(view.get(), options.frames,
                            steppedTour ? app::FrameDriver::Pace::Stepped : app::FrameDriver::Pace::RealTime);
    view->engine()->addImportPath("qrc:/qt/qml");
    view->engine()->setUiLanguage(QLocale().name());
    view->setTitle("Toy Train");
    view->setResizeMode(QQuickView::SizeRootObjectToView);

    // A phone shell (docs/linux-phone.md): full screen, no panel, paused whenever not in front.
    const bool phone = !options.tour && app::PhoneShell::IsPhone(app::PhoneShell::Gather());
    if (phone) driver.PauseWhileInactive();

    const auto desk = InstallRadio(options);
    try {
        InstallCapture(options);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    try {
        InstallServices(view.get(), options);
    } catch (const common::ArgumentError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    audio::AudioInitializer::InitializeAudio();
    screens::AppScenes::RegisterAll();

    auto metrics = std::make_unique<app::DisplayMetrics>(options.tablet ? app::DisplayMetrics::Tablet
                                                                         : app::DisplayMetrics::Phone);
    auto host = std::make_unique<app::SceneHost>(metrics.get());
    QObject::connect(view.get(), &QWindow::widthChanged, metrics.get(),
                     [&] { metrics->setWindowSize(view->width(), view->height()); });
    QObject::connect(view.get(), &QWindow::heightChanged, metrics.get(),
                     [&] { metrics->setWindowSize(view->width(), view->height()); });
    view->setInitialProperties({{"host", QVariant::fromValue(host.get())}, {"metrics", QVariant::fromValue(metrics.get())}});
    view->setSource(QUrl("qrc:/qt/qml/ToyTrain/Main.qml"));
    if (view->status() != QQuickView::Ready) return 1;

    std::unique_ptr<app::SimulatorPanel> panel;
    std::unique_ptr<QObject> panelWindow;
    std::unique_ptr<app::EngineSoundOutput> engineSounds;
    if (desk) {
        panel = std::make_unique<app::SimulatorPanel>(desk->radio, desk->engine);
        panelWindow = ShowPanel(*view->engine(), *panel, options.tour.has_value(), phone);
        // The tour checks pictures, not sound, on the desk's real sound output: it leaves the engine unheard.
        if (!options.tour) {
            engineSounds = std::make_unique<app::EngineSoundOutput>(desk->engine, platform::Services::AudioOutput(),
                                                                    platform::Services::Assets());
        }
    }

    std::unique_ptr<app::TourScreen> tourScreen;
    std::unique_ptr<app::Tour> tour;
    if (options.tour) {
        tourScreen = std::make_unique<app::TourScreen>(*view, *view->rootObject(), *metrics);
        const bool withVoice = options.microphoneFile.has_value();
        if (!withVoice) std::printf("tour: no voice to record found (give one with --microphone-file <wav>): the recording steps are skipped\n");
        std::vector<app::TourStep> steps;
        if (panel) {
            steps = app::AppTour::Steps(*panel, [&view, &driver] { PauseAndResume(*view, driver); }, withVoice);
        } else {
#if TOYTRAIN_BLUEZ
            std::printf("tour: over BlueZ on %s, on the wall clock\n", options.bluezBus->c_str());
            steps = app::AppTour::BluezSteps(
                std::make_shared<app::StandInTourEngine>(QString::fromStdString(*options.bluezBus)), withVoice);
#else
            std::fprintf(stderr, "This build has no BlueZ: the tour cannot run over --bluez-bus.\n");
            return 2;
#endif
        }
        tour = std::make_unique<app::Tour>(*tourScreen, *qmlProblems, std::move(steps),
                                           QDir(QString::fromStdString(*options.tour)));
        tour->SetTargetRule(app::AppTour::TargetRule());
        auto budget = panel ? app::AppTour::FrameBudget(withVoice) : app::AppTour::FrameBudgetOverBluez();
        if (options.memoryBudgetMb) budget.peakMemoryMb = *options.memoryBudgetMb;
        tour->SetBudget(budget);
        tour->SetPanelWindow(qobject_cast<QQuickWindow*>(panelWindow.get()));
        if (options.tourPictureWidth) tour->SetPictureWidth(*options.tourPictureWidth);
        try {
            tour->SetLookRule(app::AppTour::LookRule(), KnownLookFaults(options));
        } catch (const common::ArgumentError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
        QObject::connect(tour.get(), &app::Tour::finished, &application,
                         [](bool passed) { QCoreApplication::exit(passed ? 0 : 1); });
        tour->Start();
    }

    app::BackKeyFilter backKey;
    view->installEventFilter(&backKey);
    QObject::connect(&driver, &app::FrameDriver::finished, &application, [&] {
        std::fprintf(stderr, "%d frames; the first drawn %lld ms after the window was made\n", driver.Frames(),
                     static_cast<long long>(driver.FirstFrameMilliseconds().value_or(-1)));
        QCoreApplication::quit();
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { engine::Engine::BeginQuit(); });

    auto* panelView = qobject_cast<QWindow*>(panelWindow.get());
    if (options.tour) {
        // The tour's pictures are of one size on every machine, large enough to read.
        const QSize device(metrics->profile().widthPixels, metrics->profile().heightPixels);
        view->resize(device.scaled(TourPictureWidth, TourPictureWidth, Qt::KeepAspectRatio));
        if (panelView) panelView->setPosition(view->geometry().topRight() + QPoint(8, 0));
    } else if (!phone) {
        // Beside the phone, so that both can be used at once.
        PlaceWindows(*view, metrics->profile(), panelView);
    }
    LoadFirstScene();
    if (phone) {
        view->showFullScreen();
    } else {
        view->show();
    }
    driver.Start();
    int status = application.exec();
    if (tour) status = tour->ExitCode();

    // The looks go before what they show: the scenes' components, the simulated engine.
    tour.reset();
    tourScreen.reset();
    panelWindow.reset();
    view.reset();
    engineSounds.reset();
    panel.reset();
    host.reset();
    engine::Engine::Reset();
    engine::StaticResets::RunAll();
    platform::Services::Clear();
    common::Log::SetSink({});
    return status;
}
