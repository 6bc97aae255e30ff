#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

#include "app/qml/DisplayMetrics.h"
#include "app/qml/SceneHost.h"
#include "common/Log.h"
#include "testing/Harness.h"

namespace toytrain::app {

/// What a QML test of the scene host drives: the engine's scenes, frame by frame.
class SceneStage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QObject* metrics READ metrics CONSTANT)
    Q_PROPERTY(QStringList errors READ errors)
    Q_PROPERTY(int probesDiedBeforeTheirLook READ probesDiedBeforeTheirLook)

public:
    SceneStage();

    QObject* host() const { return _host.get(); }
    QObject* metrics() const { return _metrics.get(); }
    QStringList errors() const;
    int probesDiedBeforeTheirLook() const;

    Q_INVOKABLE void load(const QString& scene, bool additive);
    Q_INVOKABLE void unload(const QString& scene);
    Q_INVOKABLE void runFrames(int count);
    /// A fresh engine with the probe scenes registered, and a fresh host.
    Q_INVOKABLE void reset();
    /// Destroys every scene at once, as the app does when it ends.
    Q_INVOKABLE void endEngine();

signals:
    void hostChanged();

private:
    static void RegisterScenes();

    std::unique_ptr<engine::testing::Harness> _harness;
    std::unique_ptr<DisplayMetrics> _metrics;
    std::unique_ptr<SceneHost> _host;
    std::unique_ptr<common::LogCapture> _log;
};

}  // namespace toytrain::app
