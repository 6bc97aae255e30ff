/*
 * Takes a voice recording from the held record button to a sound on the train. StartTake opens the
 * microphone and locks the sound selection; the release or the length limit leads through a short
 * closing delay to TryWrapUpRecording, which processes the samples and starts TransmitRecording to
 * encode and upload them. Cancel and ReturnToDefault bring the screen back when a take ends early.
 * The counter _take lets late callbacks see whether their take is still the latest, and _lastTake
 * collects sizes, times and outcomes. Start must run before the button handlers, because it
 * creates the recorder they use.
 */
#include "ui/recording/AudioRecording.h"

#include <chrono>
#include <exception>

#include "audio/NuvotonEncoder.h"
#include "audio/effects/AudioEffect.h"
#include "common/EnumNames.h"
#include "common/Log.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/WaitThen.h"
#include "preferences/PreferencesStore.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/FailureSound.h"

namespace toytrain::recording {

using audio::AudioRecorder;
using common::Log;
using link::Permissions;
using link::UploadOutcome;
using preferences::PreferencesStore;
using protocol::TavoCommandMessage;

namespace {
// One set shared by all instances, so SoundTargetsWithRecordings can be read without an
// AudioRecording object.
std::set<AudioRecording::SoundTarget>& Recorded()
{
    return engine::ResettableStatic<std::set<AudioRecording::SoundTarget>>();
}

/// Its own type, so that it is not the process-wide event of another `Event<>`.
struct MicrophoneFailedEvent : common::Event<> {};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock keeps the measured time right when the system clock is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Gives the memory of a take back at once, instead of when its owner goes.
template <typename T>
void Release(std::vector<T>& buffer)
{
    // Calling clear would keep the capacity; swapping with an empty temporary hands the memory to
    // that temporary, which frees it at the end of the statement.
    std::vector<T>().swap(buffer);
}
}  // namespace

// Built on the first call and reused after that. Horn is left out, so its recordings are neither
// loaded in Start nor reset in ClearSoundTargetsWithRecordings.
const std::vector<AudioRecording::SoundTarget>& AudioRecording::RecordableSoundTargets()
{
    static const std::vector<SoundTarget> targets = [] {
        std::vector<SoundTarget> all;
        for (const auto& entry : common::EnumEntries<SoundTarget>()) {
            if (entry.value != SoundTarget::Horn) all.push_back(entry.value);
        }
        std::sort(all.begin(), all.end());
        return all;
    }();
    return targets;
}

// Delegates to the constructor below with the Nuvoton encoder as the encoding step. The lambda
// owns the encoder, so it lives as long as _encode does.
AudioRecording::AudioRecording(remotecontrol::InGameCommunicator* inGameCommunicator,
                               ISoundTargetSelection* soundTargetSelection,
                               RecordingAndTransmissionStatusDisplay* recordingAndTransmissionStatusDisplay,
                               navigation::Button* applyRecordedSoundButton, AudioRecordButton* audioRecordButton)
    : AudioRecording(inGameCommunicator, soundTargetSelection, recordingAndTransmissionStatusDisplay,
                     applyRecordedSoundButton, audioRecordButton,
                     [encoder = audio::NuvotonEncoder()](const common::Bytes& audioBytes) {
                         return encoder.EncodeAudio(audioBytes);
                     })
{
}

AudioRecording::AudioRecording(remotecontrol::InGameCommunicator* inGameCommunicator,
                               ISoundTargetSelection* soundTargetSelection,
                               RecordingAndTransmissionStatusDisplay* recordingAndTransmissionStatusDisplay,
                               navigation::Button* applyRecordedSoundButton, AudioRecordButton* audioRecordButton,
                               Encode encode)
    : _inGameCommunicator(inGameCommunicator),
      _soundTargetSelection(soundTargetSelection),
      _recordingAndTransmissionStatusDisplay(recordingAndTransmissionStatusDisplay),
      _applyRecordedSoundButton(applyRecordedSoundButton),
      _audioRecordButton(audioRecordButton),
      _encode(std::move(encode))
{
}

// Upload callbacks hold only a weak handle to this object and do nothing once it has ended.
AudioRecording::~AudioRecording() { _self.End(); }

common::Event<>& AudioRecording::RecordButtonPressedWithoutPermissions()
{
    return engine::ResettableStatic<common::Event<>>();
}

common::Event<>& AudioRecording::MicrophoneFailed()
{
    return engine::ResettableStatic<MicrophoneFailedEvent>();
}

const std::set<AudioRecording::SoundTarget>& AudioRecording::SoundTargetsWithRecordings() { return Recorded(); }

void AudioRecording::ClearSoundTargetsWithRecordings()
{
    // Both places must be cleared: Start refills the set from the preferences, so entries left
    // there would come back with the next screen.
    Recorded().clear();
    for (const auto target : RecordableSoundTargets()) PreferencesStore::SetDidRecordBefore(target, false);
}

void AudioRecording::Start()
{
    _soundTargetSelection->SelectedSoundTargetChanged().Add(this, &AudioRecording::UpdateApplyRecordingButtonVisibility);
    _audioRecordButton->Wake();
    _audioRecordButton->PointerDown.Add(this, &AudioRecording::OnRecordButtonDown);
    _audioRecordButton->PointerUp.Add(this, &AudioRecording::OnRecordButtonUp);
    _recorder = std::make_unique<AudioRecorder>();
    _recordingAndTransmissionStatusDisplay->Wake();
    auto& recorded = Recorded();
    // The set outlives the screen, so it is emptied before it is rebuilt from the preferences.
    recorded.clear();
    for (const auto target : RecordableSoundTargets()) {
        if (PreferencesStore::GetDidRecordBefore(target)) recorded.insert(target);
    }
    // The event reports later changes only, so the button is set once for the current selection.
    UpdateApplyRecordingButtonVisibility(_soundTargetSelection->SelectedSoundTarget());
}

void AudioRecording::OnDestroy()
{
    _soundTargetSelection->SelectedSoundTargetChanged().Remove(this, &AudioRecording::UpdateApplyRecordingButtonVisibility);
    _audioRecordButton->PointerDown.Remove(this, &AudioRecording::OnRecordButtonDown);
    _audioRecordButton->PointerUp.Remove(this, &AudioRecording::OnRecordButtonUp);
    // Asks a running upload to stop; it was given a token of this source.
    _cancellationTokenSource.request_stop();
    // The microphone would otherwise go on capturing for a screen that is gone.
    if (_recorder) _recorder->StopRecording();
}

void AudioRecording::OnApplicationPause(bool paused)
{
    // Pausing drops the take or stops its upload; resuming starts nothing.
    if (paused) Cancel();
}

void AudioRecording::OnRecordButtonDown()
{
    // The microphone stays open during the closing delay of the previous take, so a press in that
    // time is ignored.
    if (AudioRecorder::IsRecording()) return;
    if (!Permissions::HasMicrophonePermissions()) {
        RecordButtonPressedWithoutPermissions().Invoke();
        return;
    }
    StartTake();
}

void AudioRecording::StartTake()
{
    // A wrap-up still pending from a quick tap would end this take as soon as it began.
    StopWaits();
    _recorder->StartRecording();
    // StartRecording reports no result here, so success is read from the recorder's state. A
    // failed start leaves before a take is counted or the selection locked.
    if (!AudioRecorder::IsRecording()) {
        Log::Warning("The microphone did not start; no take was recorded.");
        ReturnToDefault();
        MicrophoneFailed().Invoke();
        return;
    }
    // From now on callbacks of earlier takes compare unequal and leave the display and the lock
    // alone.
    ++_take;
    _capturing = true;
    StartTask(WatchMicrophone(_take));
    // Remembered at the start, so the effect, the upload and the record of it all use the same
    // target.
    _takeTarget = _soundTargetSelection->SelectedSoundTarget();
    LockSelection();
    const engine::WaitForSeconds longestTake(AudioRecorder::MAX_USER_RECORDING_SECONDS);
    // The limit ends the take through the same path as lifting the finger.
    RecordCompletionRoutine = StartTask(engine::WaitThen(longestTake, [this] { OnRecordButtonUp(); }));
    // A stop request cannot be taken back, so each take gets a fresh source; after a Cancel the
    // old one would stop the next upload before it began.
    _cancellationTokenSource = std::stop_source();
    _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::Recording);
    // It chooses a sound for the toy, as the other selection inputs locked above do.
    _applyRecordedSoundButton->SetInteractable(false);
    _audioRecordButton->OnRecordingStarted();
    _recorder->MicrophoneProgress.Add(_audioRecordButton, &AudioRecordButton::OnRecordingProgress);
}

// Waits for the microphone to stop and decides whether that was intended. The take number is
// passed by value, so a watcher left from an earlier take recognises that it is out of date.
engine::Task AudioRecording::WatchMicrophone(int take)
{
    co_await engine::WaitWhile{[] { return AudioRecorder::IsRecording(); }};
    // An intended stop clears _capturing before it closes the microphone, so only an unexpected
    // one gets past this line.
    if (take != _take || !_capturing) co_return;
    Log::Warning("The microphone stopped during the take; it was dropped.");
    Cancel();
    MicrophoneFailed().Invoke();
}

void AudioRecording::OnRecordButtonUp()
{
    if (RecordCompletionRoutine) RecordCompletionRoutine->Stop();
    RecordCompletionRoutine.reset();
    // A second release during the closing delay, such as lifting the finger just after the length
    // limit, must not start the delay anew.
    if (RecordWrapUpRoutine) return;
    _audioRecordButton->OnRecordingEnded();
    _recorder->MicrophoneProgress.Remove(_audioRecordButton, &AudioRecordButton::OnRecordingProgress);
    // The microphone keeps capturing meanwhile: the take includes the close delay.
    const engine::WaitForSeconds closeDelay(AudioRecorder::MICROPHONE_CLOSE_DELAY_SECONDS);
    RecordWrapUpRoutine = StartTask(engine::WaitThen(closeDelay, [this] { TryWrapUpRecording(); }));
}

void AudioRecording::TryWrapUpRecording()
{
    if (RecordWrapUpRoutine) RecordWrapUpRoutine->Stop();
    RecordWrapUpRoutine.reset();
    // Read before Cancel, which clears _capturing. A quick tap that started no take has _capturing
    // false and is dropped without a microphone error, and so is a failure that WatchMicrophone
    // has already reported.
    const bool microphoneFailed = _capturing && !AudioRecorder::IsRecording();
    if (!AudioRecorder::IsRecording() || !_recorder->RecordingIsLongEnough() ||
        !Permissions::HasMicrophonePermissions()) {
        Cancel();
        if (microphoneFailed) MicrophoneFailed().Invoke();
        return;
    }
    // Cleared before the stop, so WatchMicrophone does not take it for a failure.
    _capturing = false;
    _recorder->StopRecording();
    auto samples = _recorder->GetRecordedDataFromClip();
    // From here on the take exists only in the transmission.
    _recorder->Clip.reset();
    // Must come before ProcessTake and TransmitRecording, which write into this record without
    // checking that it exists.
    _lastTake.emplace();
    _lastTake->capturedSamples = samples.size();
    auto bytes = ProcessTake(std::move(samples), _takeTarget);
    // Empty when the voice effect failed; ProcessTake has logged the reason.
    if (!bytes) {
        ReturnToDefault();
        return;
    }
    StartTask(TransmitRecording(std::move(*bytes), _takeTarget, _cancellationTokenSource.get_token(), _take));
}

// Applies the target's effect, if it has one, and converts the samples to bytes. Without an effect
// the samples pass through unchanged; an exception from the effect gives an empty result, so the
// caller drops the take instead of sending it unprocessed.
std::optional<common::Bytes> AudioRecording::ProcessTake(std::vector<float> samples, SoundTarget target)
{
    try {
        std::unique_ptr<effects::AudioEffect> effect;
        // Read before the lookup, so effectSeconds includes the time to get the effect.
        const auto start = std::chrono::steady_clock::now();
        if (effects::AudioEffect::TryGetEffect(target, effect)) {
            samples = effect->Apply(samples);
            _lastTake->hadEffect = true;
            _lastTake->effectSeconds = SecondsSince(start);
        }
    } catch (const std::exception& error) {
        Log::Error("The voice effect for {0} failed, the recording was dropped: {1}", target, error.what());
        return std::nullopt;
    }
    _lastTake->processedSamples = samples.size();
    return AudioRecorder::GetBytesFromRecordedData(samples);
}

// Runs across several frames, so the parameters are values held by the coroutine; references to
// the caller's locals would dangle after the first suspension. Each early exit calls
// ReturnToDefault, as the selection is still locked at that point.
engine::Task AudioRecording::TransmitRecording(common::Bytes recordedBytes, SoundTarget target,
                                               std::stop_token cancellationToken, int take)
{
    common::Bytes encoded;
    TavoCommandMessage::SoundID slot{};
    try {
        const auto start = std::chrono::steady_clock::now();
        encoded = _encode(recordedBytes);
        _lastTake->encodeSeconds = SecondsSince(start);
        _lastTake->encodedBytes = encoded.size();
        // Kept inside the try, so an exception from this conversion drops the take just like a
        // failed encoding.
        slot = TavoCommandMessage::ToRecordingTarget(target);
    } catch (const std::exception& error) {
        Log::Error("The recording for {0} could not be encoded and was dropped: {1}", target, error.what());
        ReturnToDefault();
        co_return;
    }
    // Computed from the unencoded bytes and before they are released; afterwards the size would be
    // 0 and so would the length.
    const float sentSoundLength = static_cast<float>(recordedBytes.size()) / SENT_SOUND_LENGTH_DIVISOR;
    // The coroutine would otherwise hold this buffer until the upload ends.
    Release(recordedBytes);

    const auto& connected = link::TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) {
        Log::Warning("No train is connected: the recording for {0} was not sent.", target);
        ReturnToDefault();
        co_return;
    }
    // A copy taken before the first suspension, so the calls below do not depend on what
    // ConnectedTrain holds by then.
    const auto train = connected.Get();
    // Named, not temporaries of the awaiting expression: g++ 12 destroys those twice.
    std::function<void()> onStart = [self = _self.Get()] {
        if (auto* flow = self.Lock()) flow->OnSendBytesToTrainStart();
    };
    std::function<void(float)> onProgress = [self = _self.Get()](float progress) {
        if (auto* flow = self.Lock()) flow->OnSendBytesToTrainProgress(progress);
    };
    auto upload = train->SendAudio(slot, std::move(encoded), std::move(onStart), std::move(onProgress), nullptr,
                                   cancellationToken);
    _lastTake->uploadOutcome = co_await upload;
    _lastTake->uploadEndedAt = engine::Time::realtimeAsDouble();
    // The silence command follows only an upload that was confirmed.
    if (*_lastTake->uploadOutcome == UploadOutcome::Confirmed) {
        auto silence = train->SendSilence();
        _lastTake->silenceOutcome = co_await silence;
    }
    // The silence result counts if there is one, otherwise the upload result. Upload Confirmed and
    // silence TimedOut gives TimedOut, a failure; upload Refused sends no silence and stays
    // Refused.
    const auto outcome = _lastTake->silenceOutcome.value_or(*_lastTake->uploadOutcome);
    if (outcome == UploadOutcome::Confirmed) {
        // Called for an older take as well, because its sound has arrived and must be recorded;
        // the take number is checked again inside. A failure of an older take is dropped, since
        // handling it would reset the display and lock of the newer one.
        OnSendBytesToTrainEnd(target, sentSoundLength, take);
    } else if (take == _take) {
        OnTransmissionFailed(outcome);
    }
}

void AudioRecording::OnSendBytesToTrainStart()
{
    _lastTake->uploadStartedAt = engine::Time::realtimeAsDouble();
    // The display has shown Recording until now, also while the effect and the encoding ran.
    _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::Transmitting);
    _recordingAndTransmissionStatusDisplay->SetProgress(0);
}

void AudioRecording::OnSendBytesToTrainProgress(float progress)
{
    _recordingAndTransmissionStatusDisplay->SetProgress(progress);
}

void AudioRecording::OnSendBytesToTrainEnd(SoundTarget target, float sentSoundLength, int take)
{
    // On this component's runner: the screen's components it calls go with it.
    const engine::WaitForSeconds delay(POST_TRANSMISSION_DELAY_SECONDS);
    // The delay has already used up part of the sound's length, so only the remainder is held back
    // from later messages. The selection is unlocked after the switch, so no other choice can come
    // between the two.
    StartTask(engine::WaitThen(delay, [this, target, sentSoundLength, take] {
        // A take started meanwhile (after a pause) owns the display and the lock.
        if (take == _take) {
            _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::Default);
        }
        _soundTargetSelection->SwitchToRecording(target);
        // The engine plays the new sound meanwhile.
        _inGameCommunicator->DelayFollowingMessagesBy(sentSoundLength - POST_TRANSMISSION_DELAY_SECONDS);
        if (take == _take) UnlockSelection();
    }));
    // Horn is not among the recordable targets, so Start would not read an entry for it.
    if (target != SoundTarget::Horn) {
        Recorded().insert(target);
        PreferencesStore::SetDidRecordBefore(target, true);
    }
    UpdateApplyRecordingButtonVisibility(target);
}

void AudioRecording::OnTransmissionFailed(UploadOutcome outcome)
{
    // Must come first: it sets the display to Default and would wipe out the NotTaken notice shown
    // below.
    ReturnToDefault();
    switch (outcome) {
    // The link is up: the child may try again at once.
    case UploadOutcome::Refused:
    case UploadOutcome::TimedOut: {
        navigation::FailureSound::Play();
        _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::NotTaken);
        const int take = _take;
        StartTask(engine::WaitThen(engine::WaitForSeconds(NOT_TAKEN_NOTICE_SECONDS), [this, take] {
            // The notice is removed only if it is still showing and no new take has begun;
            // otherwise this would overwrite a newer display state.
            if (take == _take && _recordingAndTransmissionStatusDisplay->State() == DisplayState::NotTaken) {
                _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::Default);
            }
        }));
        break;
    }
    // The screen's connectivity reports every lost link with the same dialog.
    case UploadOutcome::LinkLost:
    // Whoever cancelled has put the display back already.
    case UploadOutcome::Cancelled:
    case UploadOutcome::Confirmed: break;
    }
}

void AudioRecording::UpdateApplyRecordingButtonVisibility(SoundTarget soundTarget)
{
    _applyRecordedSoundButton->SetActive(Recorded().contains(soundTarget));
}

// Ends whatever stage the take is in: the waits, the capture or the upload. Before Start there is
// no recorder, and the call does nothing.
void AudioRecording::Cancel()
{
    if (!_recorder) return;
    StopWaits();
    _cancellationTokenSource.request_stop();
    // Cleared ahead of StopRecording for the sake of WatchMicrophone, as in TryWrapUpRecording.
    _capturing = false;
    _recorder->StopRecording();
    _recorder->Clip.reset();
    ReturnToDefault();
}

void AudioRecording::ReturnToDefault()
{
    // Repeated from OnRecordButtonUp, because a take can be cancelled while the button is still
    // held.
    _recorder->MicrophoneProgress.Remove(_audioRecordButton, &AudioRecordButton::OnRecordingProgress);
    _recordingAndTransmissionStatusDisplay->UpdateUi(DisplayState::Default);
    _audioRecordButton->OnRecordingEnded();
    UnlockSelection();
}

void AudioRecording::StopWaits()
{
    if (RecordWrapUpRoutine) RecordWrapUpRoutine->Stop();
    if (RecordCompletionRoutine) RecordCompletionRoutine->Stop();
    // The handles also serve as flags: a wrap-up handle left set would make OnRecordButtonUp
    // return early and the next take would not be wrapped up.
    RecordWrapUpRoutine.reset();
    RecordCompletionRoutine.reset();
}

void AudioRecording::LockSelection()
{
    // The flag pairs each lock with one unlock. ReturnToDefault also runs after a tap that locked
    // nothing, and must not release a lock that was not taken here.
    if (_selectionLocked) return;
    _selectionLocked = true;
    _soundTargetSelection->LockSelection();
}

void AudioRecording::UnlockSelection()
{
    if (!_selectionLocked) return;
    _selectionLocked = false;
    _soundTargetSelection->UnlockSelection();
}

}  // namespace toytrain::recording
