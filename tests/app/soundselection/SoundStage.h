#pragma once

#include <memory>

#include <QObject>

#include "app/qml/DisplayMetrics.h"
#include "common/Log.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"
#include "ui/soundselection/ToySelection.h"

namespace toytrain::app {

/// What a QML test of the sound selection's and the recording's looks drives: their components
/// wired as the play screen wires them, in one scene over the headless platform with a simulated
/// engine in range, frame by frame. It counts what the record button and the apply button report.
class SoundStage : public QObject {
    Q_OBJECT
    Q_PROPERTY(toytrain::app::DisplayMetrics* metrics READ metrics CONSTANT)
    Q_PROPERTY(toytrain::soundselection::ToySelection* carousel READ carousel NOTIFY rebuilt)
    Q_PROPERTY(toytrain::soundselection::ToyGallery* gallery READ gallery NOTIFY rebuilt)
    Q_PROPERTY(toytrain::soundselection::AreaOfInterestFitter* fitter READ fitter NOTIFY rebuilt)
    Q_PROPERTY(toytrain::soundselection::SoundTargetSelection* targetSelection READ targetSelection NOTIFY rebuilt)
    Q_PROPERTY(toytrain::soundselection::SoundSkinSelection* skinSelection READ skinSelection NOTIFY rebuilt)
    Q_PROPERTY(toytrain::soundselection::SoundSkinModeBackgroundHighlighting* highlighting READ highlighting NOTIFY rebuilt)
    Q_PROPERTY(toytrain::recording::AudioRecordButton* recordButton READ recordButton NOTIFY rebuilt)
    Q_PROPERTY(toytrain::recording::RecordingAndTransmissionStatusDisplay* statusDisplay READ statusDisplay NOTIFY rebuilt)
    Q_PROPERTY(toytrain::navigation::Button* applyButton READ applyButton CONSTANT)
    Q_PROPERTY(int pointerDowns READ pointerDowns)
    Q_PROPERTY(int pointerUps READ pointerUps)
    Q_PROPERTY(int applyTaps READ applyTaps)
    /// The strip's horizontal position in the carousel's layout units.
    Q_PROPERTY(double carouselStripX READ carouselStripX)

public:
    SoundStage();
    ~SoundStage() override;

    DisplayMetrics* metrics() const { return _metrics.get(); }
    soundselection::ToySelection* carousel() const { return _carousel; }
    soundselection::ToyGallery* gallery() const { return _gallery; }
    soundselection::AreaOfInterestFitter* fitter() const { return _fitter; }
    soundselection::SoundTargetSelection* targetSelection() const { return _targetSelection; }
    soundselection::SoundSkinSelection* skinSelection() const { return _skinSelection; }
    soundselection::SoundSkinModeBackgroundHighlighting* highlighting() const { return _highlighting; }
    recording::AudioRecordButton* recordButton() const { return _recordButton; }
    recording::RecordingAndTransmissionStatusDisplay* statusDisplay() const { return _statusDisplay; }
    navigation::Button* applyButton() { return &_applyButton; }
    int pointerDowns() const { return _pointerDowns; }
    int pointerUps() const { return _pointerUps; }
    int applyTaps() const { return _applyTaps; }
    double carouselStripX() const { return _carousel->StripX(); }

    /// A fresh engine and scene, and the window's size for the metrics.
    Q_INVOKABLE void reset(int windowWidth, int windowHeight);
    /// Connects the engine in range as the loading screen does; false when it did not come up.
    Q_INVOKABLE bool connectTrain();
    Q_INVOKABLE void runFrames(int count);
    Q_INVOKABLE void runFor(double seconds);
    /// The display in its recording (0), transmitting (1), default (2) or not-taken (3) state, as
    /// the flow sets it.
    Q_INVOKABLE void showDisplayState(int state, double progress);
    /// The record button's appearance and fill as the flow sets them while a take runs.
    Q_INVOKABLE void showRecording(bool recording, double progress);
    /// Holds or releases the selection inputs, as the flow does while it records and sends a take.
    Q_INVOKABLE void lockSelection(bool locked);

signals:
    void rebuilt();

private:
    void Build();
    void Tear();

    std::unique_ptr<DisplayMetrics> _metrics;
    std::unique_ptr<engine::testing::Harness> _harness;
    std::shared_ptr<sim::VirtualRadio> _radio;
    std::unique_ptr<common::LogCapture> _log;
    navigation::Button _applyButton;
    navigation::Button _homeButton;
    soundselection::ToySelection* _carousel = nullptr;
    soundselection::ToyGallery* _gallery = nullptr;
    soundselection::AreaOfInterestFitter* _fitter = nullptr;
    soundselection::SoundTargetSelection* _targetSelection = nullptr;
    soundselection::SoundSkinSelection* _skinSelection = nullptr;
    soundselection::SoundSkinModeBackgroundHighlighting* _highlighting = nullptr;
    recording::AudioRecordButton* _recordButton = nullptr;
    recording::RecordingAndTransmissionStatusDisplay* _statusDisplay = nullptr;
    int _pointerDowns = 0;
    int _pointerUps = 0;
    int _applyTaps = 0;
};

}  // namespace toytrain::app
