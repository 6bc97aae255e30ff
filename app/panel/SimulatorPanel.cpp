/*
 * Builds the buttons of the simulator panel and carries out what they do to the simulated engine
 * and radio. Each button is a SimulatorAction holding a callback. Keys, tags and track actions
 * call the engine, whose Changed event comes back as the panel's changed signal. Faults are plain
 * fields that raise no event, so the code that sets them emits the signal itself.
 */
#include "app/panel/SimulatorPanel.h"

#include <array>
#include <utility>

namespace toytrain::app {

using Engine = sim::SimulatedTrainEngine;

namespace {

constexpr std::array<std::pair<Engine::Key, const char*>, 4> EngineKeys{{
    {Engine::Key::PowerOff, "Power off"},
    {Engine::Key::StopKey, "Stop"},
    {Engine::Key::ForwardKey, "Forward"},
    {Engine::Key::BackwardKey, "Backward"},
}};

constexpr std::array<std::pair<Engine::TagChange, const char*>, 5> AccessoryTags{{
    {Engine::TagChange::StationTag, "Station"},
    {Engine::TagChange::StopTag, "Stop"},
    {Engine::TagChange::ReverseTag, "Reverse"},
    {Engine::TagChange::CrashTag, "Crash"},
    {Engine::TagChange::RepairTag, "Repair"},
}};

}  // namespace

// The engine is copied into _engine before it is moved into _track. This relies on _engine being
// declared before _track, since members are initialised in that order. The actions have the panel
// as parent and are deleted with it, so their captured pointer to it stays valid.
SimulatorPanel::SimulatorPanel(std::shared_ptr<sim::VirtualRadio> radio, std::shared_ptr<sim::SimulatedTrainEngine> engine,
                               QObject* parent)
    : QObject(parent), _radio(std::move(radio)), _engine(engine), _track(std::move(engine))
{
    for (const auto& [key, name] : EngineKeys) {
        _keys.append(new SimulatorAction(name, [this, key = key] { _engine->PressKey(key); }, this));
    }
    for (const auto& [tag, name] : AccessoryTags) {
        _tags.append(new SimulatorAction(name, [this, tag = tag] { _engine->PassTag(tag); }, this));
    }
    _faults = {
        new SimulatorAction("Drop link", [this] { _engine->DropLink(); }, this),
        new SimulatorAction("Stop answering", [this] { ChangeFaults([](auto& f) { f.answerNothing = true; }); }, this),
        new SimulatorAction("Answer late",
                            [this] { ChangeFaults([](auto& f) { f.answerDelaySeconds = LateAnswerSeconds; }); }, this),
        new SimulatorAction("Bluetooth off", [this] { TurnBluetoothOff(); }, this),
        new SimulatorAction("Restore", [this] { Restore(); }, this),
    };
    _trackActions = {
        new SimulatorAction("Put on the track", [this] { _engine->PlaceOnTrack(sim::Track::DefaultLayout()); }, this),
        new SimulatorAction("Take off the track", [this] { _engine->PlaceOnTrack(std::nullopt); }, this),
    };
    _engine->Changed.Add(this, &SimulatorPanel::OnEngineChanged);
}

// The engine is shared and may outlive the panel; without this its event would call a deleted
// object.
SimulatorPanel::~SimulatorPanel() { _engine->Changed.Remove(this, &SimulatorPanel::OnEngineChanged); }

QString SimulatorPanel::description() const { return QString::fromStdString(_engine->Describe()).trimmed(); }

// The engine raises its own event only for what it does, not for knobs turned from outside.
void SimulatorPanel::ChangeFaults(const std::function<void(sim::EngineFaults&)>& change)
{
    change(_engine->faults);
    emit changed();
}

// Bluetooth turned off on the desk: the link goes, and starting Bluetooth fails until restored.
void SimulatorPanel::TurnBluetoothOff()
{
    // The answer is changed before the link drops, so whatever reacts to the lost link already
    // finds Bluetooth failing.
    _radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Error;
    if (_engine->IsConnected()) _engine->DropLink();
    emit changed();
}

// Clears all the faults at once, so a late answer of 3 seconds returns to its default. The signal
// sent by ChangeFaults also covers the radio's answer set here. A dropped link is not joined
// again.
void SimulatorPanel::Restore()
{
    _radio->initializeAnswer = sim::VirtualRadio::InitializeAnswer::Success;
    ChangeFaults([](auto& f) { f = sim::EngineFaults{}; });
}

}  // namespace toytrain::app
