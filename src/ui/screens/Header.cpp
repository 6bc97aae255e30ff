/*
 * Keeps the connection lamp, the mode toggle and the view zoom in step with the train link and the
 * current mode. The constructor wires the buttons; Init, which must succeed before link reports
 * arrive here, finds the connectivity and sets the lamp. From then on each report passes through
 * OnConnectionStateChanged, which compares it with the lamp before updating it. Remote control
 * taps are handed straight on.
 */
#include "ui/screens/Header.h"

#include "audio/AudioPlayer.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "ui/navigation/TavoConnectivity.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/screens/InGameAnimationController.h"

namespace toytrain::screens {

using common::ConnectionState;
using navigation::TavoConnectivity;

Header::Header(linkstatus::ConnectionStatusLed* connectionStatusLed, InGameAnimationController* animationController,
               remotecontrol::InGameScreenRemoteControl* remoteControl, std::string trainConnectedAudioClipName)
    : _connectionStatusLed(connectionStatusLed),
      _animationController(animationController),
      _remoteControl(remoteControl),
      _trainConnectedAudioClipName(std::move(trainConnectedAudioClipName))
{
    _modeButton.OnClick.Add(this, &Header::OnModeToggleButtonClicked);
    _remoteControlToggleButton.OnClick.Add(this, &Header::OnRemoteControlToggleButtonClicked);
}

bool Header::Init()
{
    _tavoConnectivity = engine::SceneManager::FindObjectOfType<TavoConnectivity>();
    if (!_tavoConnectivity) {
        common::Log::Error("Instance of type TavoConnectivity not found. Exactly one instance is expected to exist in the scene.");
        return false;
    }
    // Removing first keeps a repeated Init from leaving two registrations, which would handle each
    // report twice.
    _tavoConnectivity->ConnectionStateChanged.Remove(this, &Header::OnConnectionStateChanged);
    _tavoConnectivity->ConnectionStateChanged.Add(this, &Header::OnConnectionStateChanged);
    const bool connected = TavoConnectivity::IsTrainConnected();
    // This starting state is also what the first report is compared with: a train already
    // connected here gets no connection sound.
    _connectionStatusLed->SetState(connected ? ConnectionState::Connected : ConnectionState::Disconnected);
    _modeButton.SetIsSelected(false);
    return true;
}

void Header::OnDestroy()
{
    // The pointer is still null when Init has not run or found no connectivity.
    if (_tavoConnectivity) _tavoConnectivity->ConnectionStateChanged.Remove(this, &Header::OnConnectionStateChanged);
}

void Header::OnRecordingAndTransmissionActivityChanged(bool isBlockingOtherUi)
{
    _modeButton.SetInteractable(!isBlockingOtherUi);
    _remoteControlToggleButton.SetInteractable(!isBlockingOtherUi);
}

void Header::OnModeToggleButtonClicked()
{
    _mode = _mode == Mode::SoundSkins ? Mode::SoundExpert : Mode::SoundSkins;
    // The zoom and the button's look change before the Qt signal and the event go out, so
    // listeners run after both.
    UpdateModeUI();
    emit modeChanged();
    ModeChanged.Invoke(_mode);
}

void Header::UpdateModeUI()
{
    if (_mode == Mode::SoundExpert) {
        _animationController->ZoomToExpert();
    } else {
        _animationController->ZoomToSoundSkins();
    }
    _modeButton.SetIsSelected(_mode == Mode::SoundExpert);
}

void Header::OnRemoteControlToggleButtonClicked() { _remoteControl->OnRemoteControlToggleButtonClicked(); }

void Header::OnConnectionStateChanged(TavoConnectivity*, ConnectionState state)
{
    // The loading screen has already greeted the train the play screen opens with; the
    // connectivity's first report of it is no new connection.
    const bool newlyConnected =
        state == ConnectionState::Connected && _connectionStatusLed->CurrentState() != ConnectionState::Connected;
    // The comparison has to come before SetState, since the lamp holds the previous state.
    // Disconnected, Connected, Connected plays the sound once, at the second report.
    if (newlyConnected) audio::AudioPlayer::PlaySound(_trainConnectedAudioClipName, false, 0.0f, 1.0f, 1.0f);
    _connectionStatusLed->SetState(state);
}

QString Header::mode() const
{
    return _mode == Mode::SoundExpert ? QStringLiteral("SoundExpert") : QStringLiteral("SoundSkins");
}

}  // namespace toytrain::screens
