#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "common/Event.h"
#include "engine/Component.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"

namespace toytrain::recording {

/// The play screen's recording status: a panel while a take is recorded or sent, the upload's
/// progress bar while it is sent, and the record controls hidden and the screen's other buttons
/// disabled meanwhile; after a take the engine did not take, the panel says so with the record
/// controls back for another try. Every change is announced through the static `ActivityChange`.
class RecordingAndTransmissionStatusDisplay : public QObject, public engine::Component {
    Q_OBJECT
    /// "Recording", "Transmitting", "Default" or "NotTaken".
    Q_PROPERTY(QString state READ stateName NOTIFY displayChanged)
    Q_PROPERTY(bool statusPanelVisible READ statusPanelVisible NOTIFY displayChanged)
    Q_PROPERTY(bool progressBarVisible READ progressBarVisible NOTIFY displayChanged)
    Q_PROPERTY(bool recordButtonsVisible READ recordButtonsVisible NOTIFY displayChanged)
    /// The text of the panel in the `NotTaken` state, empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY displayChanged)
    /// The progress bar's fill amount, 0 to 1.
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)

public:
    /// `NotTaken`: the engine did not take the take; the panel tells so, the record controls and
    /// the other buttons are as in `Default`.
    enum class DisplayState { Recording = 0, Transmitting = 1, Default = 2, NotTaken = 3 };

    /// `recordButtons`: the record controls; `interactableButtons`: the screen's other buttons
    /// that a transmission disables.
    RecordingAndTransmissionStatusDisplay(AudioRecordButton* recordButtons,
                                          std::vector<navigation::Button*> interactableButtons);

    /// Raised after every state change with whether the display holds the rest of the screen
    /// (while recording or transmitting).
    static common::Event<bool>& ActivityChange();

    void Wake() { UpdateUi(DisplayState::Default); }
    void UpdateUi(DisplayState state);
    /// Clamped to 0 … 1; not-a-number shows as 0.
    void SetProgress(float progress);

    DisplayState State() const { return _state; }
    QString stateName() const;
    bool statusPanelVisible() const { return _statusPanelVisible; }
    bool progressBarVisible() const { return _progressBarVisible; }
    bool recordButtonsVisible() const { return _recordButtons->visible(); }
    float progress() const { return _progress; }
    QString notice() const { return _notice; }

signals:
    void displayChanged();
    void progressChanged();

private:
    AudioRecordButton* const _recordButtons;
    const std::vector<navigation::Button*> _interactableButtons;
    DisplayState _state = DisplayState::Default;
    bool _statusPanelVisible = false;
    bool _progressBarVisible = false;
    float _progress = 0;
    QString _notice;
};

}  // namespace toytrain::recording
