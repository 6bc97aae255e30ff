#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

#include "app/qml/DisplayMetrics.h"
#include "app/qml/SceneHost.h"
#include "common/Log.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"

namespace toytrain::app {

/// What a QML test of the screens' looks drives: the app's scenes as the app registers them, over
/// the headless platform with a virtual radio and the shipped translation table, frame by frame.
class ScreenStage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QObject* metrics READ metrics CONSTANT)
    Q_PROPERTY(QStringList loadedScenes READ loadedScenes)
    Q_PROPERTY(QStringList errors READ errors)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)
    Q_PROPERTY(int quitCount READ quitCount)
    /// What QML warned about since the last reset.
    Q_PROPERTY(QStringList qmlWarnings READ qmlWarnings)

public:
    ScreenStage();
    ~ScreenStage() override;

    QObject* host() const { return _host.get(); }
    QObject* metrics() const { return _metrics.get(); }
    QStringList loadedScenes() const;
    QStringList errors() const;
    QStringList openedUrls() const;
    int quitCount() const;
    QStringList qmlWarnings() const { return _qmlWarnings; }

    /// A fresh engine with the app's scenes, a fresh host, and the window's size for the metrics.
    /// The play screen opens without its tutorial unless `firstRun`.
    Q_INVOKABLE void reset(int windowWidth, int windowHeight, bool firstRun = false);
    Q_INVOKABLE void load(const QString& scene, bool additive);
    Q_INVOKABLE void runFrames(int count);
    Q_INVOKABLE void runFor(double seconds);
    /// How often the short sound of that clip was played so far.
    Q_INVOKABLE int played(const QString& clipName) const;
    /// The catalogue's language by its code ("de").
    Q_INVOKABLE void setLanguage(const QString& code);
    /// The simulated engine drops the link now.
    Q_INVOKABLE void dropLink();
    /// The play screen's communicator holds what follows back, as after an upload.
    Q_INVOKABLE void holdBackFollowingMessages(double seconds);

signals:
    void hostChanged();

private:
    void Build(bool firstRun);
    void Tear();
    static void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static inline ScreenStage* _capturing = nullptr;
    QtMessageHandler _previousHandler = nullptr;
    QStringList _qmlWarnings;

    std::unique_ptr<DisplayMetrics> _metrics;
    std::unique_ptr<engine::testing::Harness> _harness;
    std::shared_ptr<sim::VirtualRadio> _radio;
    std::shared_ptr<sim::SimulatedTrainEngine> _engine;
    std::unique_ptr<SceneHost> _host;
    std::unique_ptr<common::LogCapture> _log;
};

}  // namespace toytrain::app
