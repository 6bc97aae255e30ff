/*
 * Builds the app's scenes over a headless platform and a virtual radio, and lets QML tests step
 * and inspect them. Build and Tear are a pair: the constructor builds, the destructor tears down,
 * and reset does both with new settings in between. The metrics live as long as the stage, while
 * the harness, radio, engine, host and log capture are replaced on each reset. A Qt message
 * handler, installed for the stage's lifetime, collects QML warnings through one static pointer,
 * so only one stage may exist at a time.
 */
#include "ScreenStage.h"

#include "audio/AudioInitializer.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessDevice.h"
#include "platform/Services.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/TavoManager.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/screens/AppScenes.h"

namespace toytrain::app {

using engine::SceneManager;
using platform::HeadlessAudioOutput;

ScreenStage::ScreenStage() : _metrics(std::make_unique<DisplayMetrics>(DisplayMetrics::Phone))
{
    // Set before the handler is installed, so that Capture has a stage to write to from its first
    // message.
    _capturing = this;
    _previousHandler = qInstallMessageHandler(&ScreenStage::Capture);
    Build(false);
}

ScreenStage::~ScreenStage()
{
    // Torn down with the handler still installed, so warnings from the teardown are caught too;
    // the pointer is cleared only when Capture can no longer be reached through Qt.
    Tear();
    qInstallMessageHandler(_previousHandler);
    _capturing = nullptr;
}

// QML's warnings name the file they come from.
void ScreenStage::Capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (_capturing && type >= QtWarningMsg && message.contains(QStringLiteral(".qml:"))) _capturing->_qmlWarnings.append(message);
    // Everything is passed on, collected or not, so the usual output is unchanged.
    if (_capturing && _capturing->_previousHandler) _capturing->_previousHandler(type, context, message);
}

void ScreenStage::Build(bool firstRun)
{
    _harness = std::make_unique<engine::testing::Harness>();
    _log = std::make_unique<common::LogCapture>();
    _radio = std::make_shared<sim::VirtualRadio>();
    _engine = _radio->AddEngine();
    platform::Services::SetBle(_radio);
    // The clips have to be there before the audio is initialized and before a scene asks for one
    // by name.
    _harness->AudioOutput().clips = {HeadlessAudioOutput::SilentClip("sound_error", 0.3f),
                                     HeadlessAudioOutput::SilentClip("sound_tap", 0.1f),
                                     HeadlessAudioOutput::SilentClip(screens::AppScenes::MenuMusicClipName, 5.0f),
                                     HeadlessAudioOutput::SilentClip(screens::AppScenes::TrainConnectedAudioClipName, 0.5f)};
    audio::AudioInitializer::InitializeAudio();
    link::TavoManager::Instance()->Wake();
    // The products are known: the menu opens without the new-products notice over it.
    preferences::PreferencesStore::OnHasSeenTrainUpdates();
    // Nothing clears the flag for a first run; that case relies on it being unset in the fresh
    // harness.
    if (!firstRun) preferences::PreferencesStore::SetHasSeenTutorial();
    SceneManager::PersistentScene().Add<localisation::InternationalizationManager>();
    screens::AppScenes::RegisterAll();
    _harness->RunFrames(1);
    _host = std::make_unique<SceneHost>(_metrics.get());
    // The previous host was destroyed in Tear, so QML has to read the property again.
    emit hostChanged();
}

// The looks go before the scenes' components, and those before the platform. The log's capture
// goes last, so that the next one starts from the log's own sink, not from this one's.
void ScreenStage::Tear()
{
    // Reset by hand because the members' reverse order of declaration would drop the log capture
    // first and the harness last.
    _host.reset();
    _harness.reset();
    _engine.reset();
    _radio.reset();
    _log.reset();
}

void ScreenStage::reset(int windowWidth, int windowHeight, bool firstRun)
{
    Tear();
    // Set between Tear and Build, so the new host finds the new size from the start. Clearing the
    // warnings here drops those of the teardown but keeps those of the build.
    _metrics->setWindowSize(windowWidth, windowHeight);
    _qmlWarnings.clear();
    Build(firstRun);
}

QStringList ScreenStage::loadedScenes() const
{
    QStringList names;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) names.append(QString::fromStdString(SceneManager::GetSceneAt(i)->Name()));
    return names;
}

QStringList ScreenStage::errors() const
{
    // The capture is made anew in Build, so these are the errors since the last reset.
    QStringList lines;
    for (const auto& line : _log->Lines(common::LogLevel::Error)) lines.append(QString::fromStdString(line));
    return lines;
}

QStringList ScreenStage::openedUrls() const
{
    QStringList urls;
    for (const auto& url : _harness->Device().openedUrls) urls.append(QString::fromStdString(url));
    return urls;
}

int ScreenStage::quitCount() const { return _harness->Device().quitCount; }

void ScreenStage::load(const QString& scene, bool additive)
{
    SceneManager::LoadScene(scene.toStdString(), additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
}

void ScreenStage::runFrames(int count) { _harness->RunFrames(count); }

void ScreenStage::runFor(double seconds) { _harness->RunFor(seconds); }

int ScreenStage::played(const QString& clipName) const
{
    return _harness->AudioOutput().TimesPlayed(clipName.toStdString());
}

void ScreenStage::setLanguage(const QString& code) { localisation::InternationalizationManager::SetLanguage(code.toStdString()); }

void ScreenStage::dropLink() { _engine->DropLink(); }

void ScreenStage::holdBackFollowingMessages(double seconds)
{
    // Does nothing while no loaded scene holds a communicator.
    if (auto* communicator = SceneManager::FindObjectOfType<remotecontrol::InGameCommunicator>()) {
        communicator->DelayFollowingMessagesBy(static_cast<float>(seconds));
    }
}

}  // namespace toytrain::app
