#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <vector>

#include <QObject>

#include "audio/AudioRecorder.h"
#include "common/Bytes.h"
#include "common/Event.h"
#include "common/WeakSelf.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "toytrain/link/UploadOutcome.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/ISoundTargetSelection.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/recording/TakeReport.h"
#include "ui/remotecontrol/InGameCommunicator.h"

namespace toytrain::recording {

/// The press-and-hold record-and-transmit flow of the play screen. Holding the record button
/// captures a take for the sound target selected when the take starts (the selection stays
/// locked until the flow is back to its default display); releasing it, or 8 s of capture,
/// wraps the take up 0.5 s later. A valid take gets its target's voice effect, is encoded and
/// uploaded into the target's recording slot, followed by the silence. Only an upload the engine
/// confirmed marks the target as recorded (remembered in the preferences) and, 2 s later,
/// switches the target to the recording and holds back the following messages while the engine
/// plays it. An upload the engine refused or did not confirm in time is told on the status
/// panel (the take is lost, the child may record again at once); every other ending returns to
/// the default display. The take lives in memory only and is released when its upload ends.
class AudioRecording : public QObject, public engine::Component {
    Q_OBJECT
    /// Shown only while the selected target has a recording.
    Q_PROPERTY(toytrain::navigation::Button* applyRecordedSoundButton READ applyRecordedSoundButton CONSTANT)

public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;
    using DisplayState = RecordingAndTransmissionStatusDisplay::DisplayState;
    /// 16-bit PCM in, the engine's compressed stream out; a failure is thrown.
    using Encode = std::function<common::Bytes(const common::Bytes& audioBytes)>;

    /// Game-time seconds between the end of a transmission and the switch to the recording.
    static constexpr float POST_TRANSMISSION_DELAY_SECONDS = 2.0f;
    /// Game-time seconds the status panel tells that the engine did not take a take, unless a
    /// new take starts first.
    static constexpr float NOT_TAKEN_NOTICE_SECONDS = 6.0f;
    /// The uncompressed take's byte count over this is its sent length: twice its duration.
    static constexpr float SENT_SOUND_LENGTH_DIVISOR = 12000.0f;

    /// Every target but `Horn`, in ascending value order: the targets with a did-record-before flag.
    static const std::vector<SoundTarget>& RecordableSoundTargets();

    AudioRecording(remotecontrol::InGameCommunicator* inGameCommunicator, ISoundTargetSelection* soundTargetSelection,
                   RecordingAndTransmissionStatusDisplay* recordingAndTransmissionStatusDisplay,
                   navigation::Button* applyRecordedSoundButton, AudioRecordButton* audioRecordButton);
    /// The same with a stand-in for the chip maker's encoder.
    AudioRecording(remotecontrol::InGameCommunicator* inGameCommunicator, ISoundTargetSelection* soundTargetSelection,
                   RecordingAndTransmissionStatusDisplay* recordingAndTransmissionStatusDisplay,
                   navigation::Button* applyRecordedSoundButton, AudioRecordButton* audioRecordButton, Encode encode);
    ~AudioRecording() override;

    /// Raised when a take is asked for without microphone permission.
    static common::Event<>& RecordButtonPressedWithoutPermissions();
    /// Raised when the microphone cannot start a take, or stops capturing in the middle of one.
    static common::Event<>& MicrophoneFailed();
    /// The targets the user has recorded for, shared by every flow.
    static const std::set<SoundTarget>& SoundTargetsWithRecordings();
    /// Forgets every recording, in the set and in the preferences (after a factory reset).
    static void ClearSoundTargetsWithRecordings();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Ends the take: stops the pending waits, the capture and an upload in progress, and
    /// returns to the default display.
    void Cancel();
    void UpdateApplyRecordingButtonVisibility(SoundTarget soundTarget);

    navigation::Button* applyRecordedSoundButton() { return _applyRecordedSoundButton; }
    /// Null before the flow started.
    const audio::AudioRecorder* Recorder() const { return _recorder.get(); }
    /// The last take that was wrapped up; nothing before the first.
    const std::optional<TakeReport>& LastTake() const { return _lastTake; }

private:
    void OnRecordButtonDown();
    void OnRecordButtonUp();
    void StartTake();
    /// Ends the take with the microphone error once the microphone stops capturing by itself.
    engine::Task WatchMicrophone(int take);
    void TryWrapUpRecording();
    /// The take's processed samples as 16-bit bytes, or nothing when its effect failed.
    std::optional<common::Bytes> ProcessTake(std::vector<float> samples, SoundTarget target);
    engine::Task TransmitRecording(common::Bytes recordedBytes, SoundTarget target, std::stop_token cancellationToken,
                                   int take);
    void OnSendBytesToTrainStart();
    void OnSendBytesToTrainProgress(float progress);
    void OnSendBytesToTrainEnd(SoundTarget target, float sentSoundLength, int take);
    void OnTransmissionFailed(link::UploadOutcome outcome);
    /// The display, the button and the selection as they are between takes.
    void ReturnToDefault();
    void StopWaits();
    void LockSelection();
    void UnlockSelection();

    remotecontrol::InGameCommunicator* const _inGameCommunicator;
    ISoundTargetSelection* const _soundTargetSelection;
    RecordingAndTransmissionStatusDisplay* const _recordingAndTransmissionStatusDisplay;
    navigation::Button* const _applyRecordedSoundButton;
    AudioRecordButton* const _audioRecordButton;
    /// The chip maker's encoder (`NuvotonEncoder`) unless a stand-in was given.
    const Encode _encode;
    std::unique_ptr<audio::AudioRecorder> _recorder;
    /// The automatic stop after 8 s, and the wrap-up 0.5 s after the stop; on this component's runner.
    std::optional<engine::TaskHandle> RecordCompletionRoutine;
    std::optional<engine::TaskHandle> RecordWrapUpRoutine;
    std::stop_source _cancellationTokenSource;
    /// The target of the current take, taken when it started.
    SoundTarget _takeTarget = SoundTarget::Forward;
    /// Counts the takes, so that the end of an old one leaves a newer one alone.
    int _take = 0;
    bool _selectionLocked = false;
    /// The microphone captures for the current take and nothing but the flow has stopped it.
    bool _capturing = false;
    std::optional<TakeReport> _lastTake;
    /// For the upload's callbacks, which the broker calls from the app-wide runner.
    common::WeakSelf<AudioRecording> _self{this};
};

}  // namespace toytrain::recording
