#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/panel/SimulatorAction.h"
#include "app/panel/TrackView.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"

namespace toytrain::app {

/// The simulated engine on a developer's desk: what it shows, its keys and tags to press and
/// pass, and the link faults to switch on and off.
class SimulatorPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SimulatorPanel is made by the app.")
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool answering READ answering NOTIFY changed)
    Q_PROPERTY(bool bluetoothOn READ bluetoothOn NOTIFY changed)
    Q_PROPERTY(double answerDelaySeconds READ answerDelaySeconds NOTIFY changed)
    Q_PROPERTY(QList<QObject*> keys READ keys CONSTANT)
    Q_PROPERTY(QList<QObject*> tags READ tags CONSTANT)
    Q_PROPERTY(QList<QObject*> faults READ faults CONSTANT)
    Q_PROPERTY(QList<QObject*> trackActions READ trackActions CONSTANT)
    Q_PROPERTY(toytrain::app::TrackView* track READ track CONSTANT)

public:
    /// How late `answerLate` makes the engine answer.
    static constexpr double LateAnswerSeconds = 3.0;

    SimulatorPanel(std::shared_ptr<sim::VirtualRadio> radio, std::shared_ptr<sim::SimulatedTrainEngine> engine,
                   QObject* parent = nullptr);
    ~SimulatorPanel() override;

    QString description() const;
    bool connected() const { return _engine->IsConnected(); }
    bool answering() const { return !_engine->faults.answerNothing; }
    /// False while the desk's Bluetooth is "turned off": starting it fails with an error.
    bool bluetoothOn() const { return _radio->initializeAnswer == sim::VirtualRadio::InitializeAnswer::Success; }
    double answerDelaySeconds() const { return _engine->faults.answerDelaySeconds; }
    /// Press each of the engine's keys.
    QList<QObject*> keys() const { return {_keys.begin(), _keys.end()}; }
    /// Pass each accessory tag.
    QList<QObject*> tags() const { return {_tags.begin(), _tags.end()}; }
    /// Drop the link, stop answering, answer late, Bluetooth off, restore (every fault off).
    QList<QObject*> faults() const { return {_faults.begin(), _faults.end()}; }
    /// Put the engine on the desk's track, or take it off.
    QList<QObject*> trackActions() const { return {_trackActions.begin(), _trackActions.end()}; }
    TrackView* track() { return &_track; }
    const QList<SimulatorAction*>& Keys() const { return _keys; }
    const QList<SimulatorAction*>& Tags() const { return _tags; }
    const QList<SimulatorAction*>& Faults() const { return _faults; }
    const QList<SimulatorAction*>& TrackActions() const { return _trackActions; }
    /// What the engine shows, for checks of what the app made it do.
    const sim::SimulatedTrainEngine& Engine() const { return *_engine; }

signals:
    void changed();

private:
    void OnEngineChanged() { emit changed(); }
    void ChangeFaults(const std::function<void(sim::EngineFaults&)>& change);
    void TurnBluetoothOff();
    void Restore();

    std::shared_ptr<sim::VirtualRadio> _radio;
    std::shared_ptr<sim::SimulatedTrainEngine> _engine;
    QList<SimulatorAction*> _keys;
    QList<SimulatorAction*> _tags;
    QList<SimulatorAction*> _faults;
    QList<SimulatorAction*> _trackActions;
    TrackView _track;
};

}  // namespace toytrain::app
