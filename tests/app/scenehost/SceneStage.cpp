/*
 * Lets a test load and unload probe scenes in the engine and step its frames while a real
 * SceneHost shows them. Scene calls go to the static SceneManager, and their effects are read back
 * through the host, the captured error lines and the probes' count of early deaths.
 */
#include "SceneStage.h"

#include "ProbeComponent.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace toytrain::app {

using engine::SceneManager;

namespace {

// Builds each of the registered scenes, so they differ only by name.
void ProbeScene(engine::Scene& scene)
{
    scene.Add<ProbeComponent>()->setObjectName("probe");
    // Not handed to the look: a QObject without a name.
    scene.Add<ProbeComponent>();
}

}  // namespace

SceneStage::SceneStage()
    : _harness(std::make_unique<engine::testing::Harness>()),
      _metrics(std::make_unique<DisplayMetrics>(DisplayMetrics::Phone)),
      _host(std::make_unique<SceneHost>(_metrics.get()))
{
    _log = std::make_unique<common::LogCapture>();
    RegisterScenes();
}

void SceneStage::RegisterScenes()
{
    for (const char* name : {"ProbeScene", "SecondProbeScene", "SceneWithoutLook"}) {
        SceneManager::RegisterScene(name, ProbeScene);
    }
}

QStringList SceneStage::errors() const
{
    QStringList lines;
    for (const auto& line : _log->Lines(common::LogLevel::Error)) lines.append(QString::fromStdString(line));
    return lines;
}

int SceneStage::probesDiedBeforeTheirLook() const { return ProbeComponent::diedBeforeTheirLook; }

void SceneStage::load(const QString& scene, bool additive)
{
    SceneManager::LoadScene(scene.toStdString(), additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
}

void SceneStage::unload(const QString& scene) { SceneManager::UnloadScene(scene.toStdString()); }

void SceneStage::runFrames(int count) { _harness->RunFrames(count); }

void SceneStage::reset()
{
    // The host goes while the engine's components still exist, so the looks die first. The log and
    // the counter are cleared only afterwards, so nothing from this teardown shows up in the next
    // test. The signal comes last, when host() returns the new host.
    _host.reset();
    engine::Engine::Reset();
    RegisterScenes();
    _host = std::make_unique<SceneHost>(_metrics.get());
    _log->Clear();
    ProbeComponent::diedBeforeTheirLook = 0;
    emit hostChanged();
}

// Leaves the host in place, unlike reset(), so the components end while their looks may still
// exist. That is the case the probes count.
void SceneStage::endEngine() { engine::Engine::Reset(); }

}  // namespace toytrain::app
