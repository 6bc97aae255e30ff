/*
 * Runs the play screen's frame, from start-up to the question asked before leaving. Wake prepares
 * the tutorial and safe areas, then Init looks up the scene's parts and, once the header has
 * started, calls Enable to register the handlers that Disable takes off again. The home button and
 * the per-frame back key check both end in TryClose, which asks only with a train connected.
 */
#include "ui/screens/InGameScreen.h"

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "preferences/PreferencesStore.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/navigation/OverlayDialog.h"
#include "ui/navigation/TapSound.h"
#include "ui/navigation/TavoConnectivity.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicationState.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/screens/Header.h"
#include "ui/screens/SafeAreaContainer.h"
#include "ui/screens/SceneComponents.h"
#include "ui/screens/Tutorial.h"
#include "ui/soundselection/SoundSkinSelection.h"

namespace toytrain::screens {

using navigation::Scene;
using preferences::PreferencesStore;
using recording::AudioRecording;
using recording::RecordingAndTransmissionStatusDisplay;

InGameScreen::InGameScreen(Header* header, remotecontrol::InGameScreenRemoteControl* remoteControl, Tutorial* tutorial,
                           remotecontrol::FactoryResetResultView* factoryResetResultView)
    : _header(header), _remoteControl(remoteControl), _tutorial(tutorial), _factoryResetResultView(factoryResetResultView)
{
}

// The microphone dialog's confirm may come after this screen is gone; ending the handle is what
// its Lock check relies on.
InGameScreen::~InGameScreen() { _self.End(); }

void InGameScreen::Wake()
{
    _tutorial->Wake();
    if (const auto* scene = GetScene()) {
        for (const auto& component : scene->Components()) {
            if (auto* safeArea = dynamic_cast<SafeAreaContainer*>(component.get())) safeArea->Wake();
        }
    }
}

void InGameScreen::Init()
{
    // Either lookup may give null, so the code that uses these pointers checks them first.
    _inGameCommunicationState = FindInScene<remotecontrol::InGameCommunicationState>(GetScene());
    _recordingAndTransmissionStatusDisplay = FindInScene<RecordingAndTransmissionStatusDisplay>(GetScene());
    if (auto* soundSkinSelection = FindInScene<soundselection::SoundSkinSelection>(GetScene())) soundSkinSelection->Wake();
    // When the header cannot start, neither the tutorial nor Enable follows: the tutorial is not
    // marked as seen, and the home button and back key stay without handlers.
    if (!_header->Init()) return;
    if (!PreferencesStore::HasSeenTutorial()) {
        // Set first, so that leaving during the tutorial does not show it again.
        PreferencesStore::SetHasSeenTutorial();
        _tutorial->Show();
    }
    Enable();
}

void InGameScreen::OnDestroy() { Disable(); }

void InGameScreen::Enable()
{
    // Each handler is removed before it is added, so calling Enable again does not register it
    // twice.
    _homeButton.OnClick.Remove(this, &InGameScreen::OnHomeButtonPressed);
    _homeButton.OnClick.Add(this, &InGameScreen::OnHomeButtonPressed);
    auto& activity = RecordingAndTransmissionStatusDisplay::ActivityChange();
    activity.Remove(this, &InGameScreen::OnRecordingAndTransmissionActivityChanged);
    activity.Add(this, &InGameScreen::OnRecordingAndTransmissionActivityChanged);
    auto& withoutPermissions = AudioRecording::RecordButtonPressedWithoutPermissions();
    withoutPermissions.Remove(this, &InGameScreen::ShowMicrophoneError);
    withoutPermissions.Add(this, &InGameScreen::ShowMicrophoneError);
    auto& microphoneFailed = AudioRecording::MicrophoneFailed();
    microphoneFailed.Remove(this, &InGameScreen::ShowMicrophoneError);
    microphoneFailed.Add(this, &InGameScreen::ShowMicrophoneError);
    if (auto* manager = engine::AsyncManager::Instance()) manager->CallOnUpdate(this, &InGameScreen::CheckBackButton);
    _enabled = true;
}

void InGameScreen::Disable()
{
    // Does nothing if Init stopped before Enable, or on a second call.
    if (!_enabled) return;
    _enabled = false;
    _homeButton.OnClick.Remove(this, &InGameScreen::OnHomeButtonPressed);
    RecordingAndTransmissionStatusDisplay::ActivityChange().Remove(this, &InGameScreen::OnRecordingAndTransmissionActivityChanged);
    AudioRecording::RecordButtonPressedWithoutPermissions().Remove(this, &InGameScreen::ShowMicrophoneError);
    AudioRecording::MicrophoneFailed().Remove(this, &InGameScreen::ShowMicrophoneError);
    // Asking for the instance would make a new one while the app shuts down.
    if (auto* manager = engine::SceneManager::FindObjectOfType<engine::AsyncManager>()) {
        manager->StopCallingOnUpdate(this, &InGameScreen::CheckBackButton);
    }
}

void InGameScreen::OnRecordingAndTransmissionActivityChanged(bool isBlockingOtherUi)
{
    _homeButton.SetInteractable(!isBlockingOtherUi);
    _header->OnRecordingAndTransmissionActivityChanged(isBlockingOtherUi);
    // Only recorded here; CheckBackButton does not consult it, so the back key keeps working
    // during a recording or upload.
    _recordingLocked = isBlockingOtherUi;
}

void InGameScreen::ShowMicrophoneError()
{
    // Captures the weak handle rather than this, because the dialog can outlive the screen. The
    // display is checked too, as the scene may have none.
    const auto onConfirm = [self = _self.Get()] {
        auto* screen = self.Lock();
        if (screen && screen->_recordingAndTransmissionStatusDisplay) {
            screen->_recordingAndTransmissionStatusDisplay->UpdateUi(RecordingAndTransmissionStatusDisplay::DisplayState::Default);
        }
    };
    StartTask(navigation::OverlayDialog(Scene::MicrophoneError, onConfirm, {}).ShowErrorIfNeeded());
}

void InGameScreen::OnHomeButtonPressed()
{
    // The views over the frame take its taps; the frame's button is not reachable under them.
    if (IsCoveredByLinkView() || _tutorial->visible()) return;
    navigation::PlayTapSound();
    TryClose();
}

void InGameScreen::TryClose()
{
    if (!navigation::TavoConnectivity::IsTrainConnected()) {
        common::Log::Info("InGameScreen only allows disconnect, when a train is connected.");
        return;
    }
    AskToDisconnect();
}

void InGameScreen::AskToDisconnect()
{
    // The scene check alone misses a request made earlier in the same frame. If the home button
    // and back key both get here in frame 120, the first stores 120 and the second returns. Before
    // the first question the optional is empty and equals no frame number.
    if (_questionAskedInFrame == engine::Time::frameCount() || _navigator->IsSceneLoaded(Scene::ReallyDisconnect)) return;
    _questionAskedInFrame = engine::Time::frameCount();
    _navigator->AddScene(Scene::ReallyDisconnect);
}

bool InGameScreen::IsCoveredByLinkView() const
{
    // The communication state is null until Init finds one; a missing view counts as not covering.
    const auto* updateView = _inGameCommunicationState ? _inGameCommunicationState->TrainUpdateView() : nullptr;
    return (updateView && updateView->visible()) || (_factoryResetResultView && _factoryResetResultView->visible());
}

void InGameScreen::CheckBackButton()
{
    if (!engine::Input::BackKeyDown()) return;
    // The order of these checks is the rule: each press is used up by the first match, so one
    // press never closes two things. With the tutorial and the remote control both showing, the
    // first press hides the tutorial and the next closes the remote control.
    if (_navigator->IsSceneLoaded(Scene::BluetoothError) || _navigator->IsSceneLoaded(Scene::EngineError)) return;
    if (_navigator->IsSceneLoaded(Scene::MissingPackage)) {
        _navigator->RemoveScene(Scene::MissingPackage);
        return;
    }
    // Returns without acting, so the press does not reach the tutorial or remote control beneath
    // the covering view.
    if (IsCoveredByLinkView()) return;
    if (_tutorial->visible()) {
        _tutorial->Hide();
        return;
    }
    if (_remoteControl->isShown()) {
        _remoteControl->setIsShown(false);
        // The state was set directly and not through the header's toggle, so the toggle button is
        // refreshed here.
        _remoteControl->UpdateRemoteControlToggleButton();
        return;
    }
    TryClose();
}

}  // namespace toytrain::screens
