/*
 * Turns one display state into what the status panel, progress bar, record controls and other
 * buttons show. UpdateUi derives all of these from the state it is given, then notifies twice:
 * first the Qt bindings, then the listeners of the static event. SetProgress works apart from the
 * state, so the last fill amount stays until the next call changes it.
 */
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/StaticResets.h"
#include "localisation/LocalizedStrings.h"

namespace toytrain::recording {

RecordingAndTransmissionStatusDisplay::RecordingAndTransmissionStatusDisplay(
    AudioRecordButton* recordButtons, std::vector<navigation::Button*> interactableButtons)
    : _recordButtons(recordButtons), _interactableButtons(std::move(interactableButtons))
{
}

common::Event<bool>& RecordingAndTransmissionStatusDisplay::ActivityChange()
{
    return engine::ResettableStatic<common::Event<bool>>();
}

void RecordingAndTransmissionStatusDisplay::UpdateUi(DisplayState state)
{
    _state = state;
    _statusPanelVisible = state != DisplayState::Default;
    _progressBarVisible = state == DisplayState::Transmitting;
    // While recording the record controls stay as they are: the button being held is among them.
    if (state != DisplayState::Recording) {
        // Of the states that get here, only Transmitting hides the controls.
        _recordButtons->SetActive(state == DisplayState::Default || state == DisplayState::NotTaken);
    }
    for (auto* button : _interactableButtons) button->SetInteractable(state != DisplayState::Transmitting);
    _notice = state == DisplayState::NotTaken
                  ? QString::fromStdString(localisation::LocalizedStrings::RecordingStatus::NotTakenContent)
                  : QString();
    // Every field is set by now, so a binding that reads them on this signal sees one consistent
    // state.
    emit displayChanged();
    ActivityChange().Invoke(state == DisplayState::Recording || state == DisplayState::Transmitting);
}

void RecordingAndTransmissionStatusDisplay::SetProgress(float progress)
{
    // Clamping would pass not-a-number through, and as it never equals itself, the check below
    // would then signal on every call. A progress of 1.3 becomes 1.
    const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (clamped == _progress) return;
    _progress = clamped;
    emit progressChanged();
}

QString RecordingAndTransmissionStatusDisplay::stateName() const
{
    switch (_state) {
    case DisplayState::Recording: return QStringLiteral("Recording");
    case DisplayState::Transmitting: return QStringLiteral("Transmitting");
    case DisplayState::NotTaken: return QStringLiteral("NotTaken");
    case DisplayState::Default: break;
    }
    return QStringLiteral("Default");
}

}  // namespace toytrain::recording
