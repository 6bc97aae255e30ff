/*
 * Keeps the communicator subscribed to the messages of the connected train and turns link changes
 * into events for the play screen. Two sources drive it, the connectivity's state changes and the
 * manager's own disconnect report, and both kinds of loss end in one handler that raises LinkLost
 * once per loss. A connection attaches the communicator, announces the train and then takes the
 * pending action, in that order. The train is held only weakly between calls, so this component
 * does not prolong its life. Start sets up the subscriptions that OnDestroy takes down.
 */
#include "ui/remotecontrol/InGameCommunicationState.h"

#include <utility>
#include <vector>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "toytrain/update/TrainResponseWatch.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::remotecontrol {

using common::ConnectionState;
using common::Log;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;
using Action = common::TrainConnectAction;

InGameCommunicationState::InGameCommunicationState(InGameCommunicator* inGameCommunicator,
                                                   contentupdate::TrainUpdateView* trainUpdateView,
                                                   navigation::TavoConnectivity* tavoConnectivity,
                                                   FactoryResetResultView* factoryResetResultView)
    : _inGameCommunicator(inGameCommunicator),
      _trainUpdateView(trainUpdateView),
      _tavoConnectivity(tavoConnectivity),
      _factoryResetResultView(factoryResetResultView)
{
}

common::TrainConnectAction& InGameCommunicationState::TrainConnectAction()
{
    // Hands out a reference, so that setting a pending action and taking it both work on the same
    // slot.
    return engine::ResettableStatic<common::TrainConnectAction>();
}

void InGameCommunicationState::Start()
{
    // Removing before adding keeps a single subscription if Start runs again; otherwise one state
    // change would be handled twice.
    _tavoConnectivity->ConnectionStateChanged.Remove(this, &InGameCommunicationState::OnConnectionStateChanged);
    _tavoConnectivity->ConnectionStateChanged.Add(this, &InGameCommunicationState::OnConnectionStateChanged);
    // The connectivity stops listening before it drops the link itself (on a pause); the
    // manager still reports the loss.
    if (auto* manager = link::TavoManager::Instance()) {
        manager->TrainDisconnected.Remove(this, &InGameCommunicationState::OnTrainDisconnected);
        manager->TrainDisconnected.Add(this, &InGameCommunicationState::OnTrainDisconnected);
    }
    _trainUpdateView->Wake();
    // A connectivity that started first has already reported the link.
    if (_tavoConnectivity->CurrentConnectionState() == ConnectionState::Connected) OnConnected();
}

void InGameCommunicationState::OnDestroy()
{
    _tavoConnectivity->ConnectionStateChanged.Remove(this, &InGameCommunicationState::OnConnectionStateChanged);
    if (auto* manager = engine::SceneManager::FindObjectOfType<link::TavoManager>()) {
        manager->TrainDisconnected.Remove(this, &InGameCommunicationState::OnTrainDisconnected);
    }
    // The train outlives the screen; its messages must not reach a communicator that is gone.
    DetachCommunicator();
}

void InGameCommunicationState::OnConnectionStateChanged(navigation::TavoConnectivity*, ConnectionState state)
{
    switch (state) {
    case ConnectionState::Disconnected: OnTrainDisconnected(); break;
    case ConnectionState::Connected:
        // Re-arms the report, so that the next loss raises LinkLost again.
        _linkLostReported = false;
        OnConnected();
        break;
    case ConnectionState::Connecting:
        _linkLostReported = false;
        // A new attempt cuts the old train off without raising LinkLost; only a reported
        // disconnect does that.
        DetachCommunicator();
        break;
    }
}

void InGameCommunicationState::OnConnected()
{
    const auto& connected = link::TavoManager::ConnectedTrain();
    // Without a train the pending action waits for the next connection.
    if (!connected.IsPresent()) return;
    // A copy of the shared pointer keeps the train alive through the listeners and into the
    // pending action, even if the link drops meanwhile.
    const auto train = connected.Get();
    AttachCommunicator(train);
    TrainConnected.Invoke();
    RunPendingAction(train);
}

void InGameCommunicationState::OnTrainDisconnected()
{
    // Comes before the once-only check because it can be repeated: with no attached train it does
    // nothing.
    DetachCommunicator();
    // The manager and the connectivity both report a loss they both saw.
    if (std::exchange(_linkLostReported, true)) return;
    // The flag is already set here, so a listener that provokes another loss report does not get a
    // second event.
    LinkLost.Invoke();
}

void InGameCommunicationState::AttachCommunicator(const std::shared_ptr<link::Train>& train)
{
    // A connection can be reported while a train is still attached; without this, the same train
    // would be subscribed twice and each message handled twice.
    DetachCommunicator();
    train->MessageReceived.Add(_inGameCommunicator, &InGameCommunicator::OnMessageReceived);
    _attachedTrain = train;
}

void InGameCommunicationState::DetachCommunicator()
{
    // An expired pointer means the train went away together with its subscriptions, which leaves
    // nothing to remove.
    if (const auto train = _attachedTrain.lock()) {
        train->MessageReceived.Remove(_inGameCommunicator, &InGameCommunicator::OnMessageReceived);
    }
    _attachedTrain.reset();
}

void InGameCommunicationState::RunPendingAction(const std::shared_ptr<link::Train>& train)
{
    // Taken before it runs, so that neither a failure nor a second report runs it again.
    const Action action = std::exchange(TrainConnectAction(), Action::None);
    switch (action) {
    case Action::TransmitNewContent: _trainUpdateView->UpdateTrain(); break;
    case Action::FactoryReset: StartTask(ResetTrain(train)); break;
    case Action::None: break;
    }
}

// Takes the pointer by value: the coroutine outlives the call that starts it, and a reference
// could dangle once it resumes.
engine::Task InGameCommunicationState::ResetTrain(std::shared_ptr<link::Train> train)
{
    // Set up before the request goes out, so that an answer arriving while the executor still runs
    // is not missed.
    const update::TrainResponseWatch answer(train, TavoMessageIdentifier::FactoryResetResponse);
    std::vector<TavoCommandMessage> entries{
        protocol::TavoMessageBuilder::CreateFactoryResetRequestMessage(),
        TavoCommandMessage().WithWaitForResponse(TavoMessageIdentifier::FactoryResetResponse)};
    co_await link::MessageEntryExecutor::Run(train, std::move(entries));
    // The verdict comes from the watch; the executor's own result is not used here.
    const bool succeeded = answer.Succeeded();
    if (succeeded) {
        FactoryResetConfirmed.Invoke();
    } else {
        Log::Warning("The engine did not confirm the factory reset.");
    }
    if (_factoryResetResultView) _factoryResetResultView->Show(succeeded);
}

}  // namespace toytrain::remotecontrol
