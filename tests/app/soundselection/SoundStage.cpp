/*
 * Puts the components of the sound selection and the recording into one scene and lets QML tests
 * drive them and count button events. Build registers and loads the scene, whose setup function
 * fills the stage's raw pointers; the scene owns those components, so the pointers are good only
 * until the next Tear. After each Build the rebuilt signal makes QML read them again. The apply
 * and home buttons and the metrics belong to the stage itself and survive a reset.
 */
#include "SoundStage.h"

#include <stdexcept>
#include <vector>

#include "audio/AudioPlayer.h"
#include "engine/AppTasks.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/Services.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Navigator.h"

namespace toytrain::app {

using namespace soundselection;
using recording::AudioRecordButton;
using recording::RecordingAndTransmissionStatusDisplay;

namespace {
constexpr const char* SceneName = "SoundSelectionStage";
// The play screen's full-screen toy artwork and the middle part of it that fills the view.
constexpr engine::Vector2 ToyArtwork{1920, 1080};
constexpr engine::Vector2 ToyAreaOfInterest{1200, 800};
}  // namespace

SoundStage::SoundStage() : _metrics(std::make_unique<DisplayMetrics>(DisplayMetrics::Phone))
{
    // Hooked up once here because the button outlives each reset; doing it in Build would count
    // every tap twice after the first reset.
    _applyButton.OnClick.Add(this, [this] { ++_applyTaps; });
    Build();
}

SoundStage::~SoundStage() { Tear(); }

void SoundStage::Build()
{
    _harness = std::make_unique<engine::testing::Harness>();
    _log = std::make_unique<common::LogCapture>();
    _radio = std::make_shared<sim::VirtualRadio>();
    _radio->AddEngine();
    platform::Services::SetBle(_radio);
    _harness->AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_tap", 0.1f)};
    audio::AudioPlayer::Initialize("", 4);
    link::TavoManager::Instance()->Wake();
    // An empty scene is enough: it gives navigation to the missing-package screen a registered
    // target.
    engine::SceneManager::RegisterScene(*navigation::Navigator::GetSceneName(navigation::Scene::MissingPackage),
                                        [](engine::Scene&) {});
    // This function runs when the scene is loaded, not here. The order inside matters, since later
    // components are handed pointers to earlier ones.
    engine::SceneManager::RegisterScene(SceneName, [this](engine::Scene& scene) {
        auto* communicator = scene.Add<remotecontrol::InGameCommunicator>();
        auto* skinButtons = scene.Add<SoundButtonsSelectionGroup>(SoundSkinSelection::SkinButtonCount);
        auto* toySoundButtons = scene.Add<SoundButtonsSelectionGroup>(SoundSkinSelection::ToySoundButtonCount);
        auto* stationSoundButtons = scene.Add<SoundButtonsSelectionGroup>(SoundSkinSelection::StationSoundButtonCount);
        // The same group of toy sound buttons goes to the skin selection below, so both work on
        // one set of buttons.
        _targetSelection = scene.Add<SoundTargetSelection>(toySoundButtons);
        _fitter = scene.Add<AreaOfInterestFitter>(ToyArtwork, ToyAreaOfInterest);
        // The gallery is given the target selection's input lock, the one lockSelection switches.
        _gallery = scene.Add<ToyGallery>(_fitter, _targetSelection->InputLock());
        _carousel = scene.Add<ToySelection>(_targetSelection, _gallery);
        _skinSelection = scene.Add<SoundSkinSelection>(communicator, _targetSelection, skinButtons, toySoundButtons,
                                                       stationSoundButtons, _gallery);
        _highlighting = scene.Add<SoundSkinModeBackgroundHighlighting>(_fitter,
                                                                       SoundSkinModeBackgroundHighlighting::ToySpritesInToyOrder());
        _recordButton = scene.Add<AudioRecordButton>();
        // The display keeps to a button owned by the stage. That holds because Tear, which the
        // destructor calls too, destroys the scene before the button can go.
        _statusDisplay = scene.Add<RecordingAndTransmissionStatusDisplay>(_recordButton, std::vector{&_homeButton});
    });
    engine::SceneManager::LoadScene(SceneName);
    // The setup function has to have run before the pointers below are used, so a frame comes
    // first.
    _harness->RunFrames(1);
    _skinSelection->Wake();
    // The record button is new with every scene, so unlike the apply button it has to be hooked up
    // again in each Build.
    _recordButton->PointerDown.Add(this, [this] { ++_pointerDowns; });
    _recordButton->PointerUp.Add(this, [this] { ++_pointerUps; });
    _harness->RunFrames(2);
    // Sent last, so that QML reads the new pointers only after the scene has run its first frames.
    emit rebuilt();
}

// The scene's components go before the platform. The log's capture goes last, and before the next
// is made: one made while the last still lived would hand the log back to it once gone.
void SoundStage::Tear()
{
    _harness.reset();
    _radio.reset();
    _log.reset();
}

void SoundStage::reset(int windowWidth, int windowHeight)
{
    Tear();
    _metrics->setWindowSize(windowWidth, windowHeight);
    // Zeroed after the old scene is gone and before the new one exists, so the counts belong to
    // the new scene alone.
    _pointerDowns = 0;
    _pointerUps = 0;
    _applyTaps = 0;
    Build();
}

bool SoundStage::connectTrain()
{
    // QML cannot catch a C++ exception, so a std::runtime_error from the connection is turned into
    // false. Other exception types pass through.
    try {
        link::testing::EngineConnection::ConnectAndProbe(*_harness);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void SoundStage::runFrames(int count) { _harness->RunFrames(count); }

void SoundStage::runFor(double seconds) { _harness->RunFor(seconds); }

void SoundStage::showDisplayState(int state, double progress)
{
    // The number is cast without a range check, so the caller must pass a value that DisplayState
    // defines.
    _statusDisplay->UpdateUi(static_cast<RecordingAndTransmissionStatusDisplay::DisplayState>(state));
    _statusDisplay->SetProgress(static_cast<float>(progress));
}

void SoundStage::showRecording(bool recording, double progress)
{
    // The progress counts only while recording is true, and each such call reports the start again
    // before the progress. With false it is ignored.
    if (recording) {
        _recordButton->OnRecordingStarted();
        _recordButton->OnRecordingProgress(static_cast<float>(progress));
    } else {
        _recordButton->OnRecordingEnded();
    }
}

void SoundStage::lockSelection(bool locked) { _targetSelection->InputLock().SetLocked(locked); }

}  // namespace toytrain::app
