/*
 * Passes the screens' calls on to the static Communicator and repeats its connect and disconnect
 * events as its own. It keeps no link state: whether a train is connected is read from
 * Communicator on each call. Wake must run before the events arrive, and OnDestroy unhooks them.
 */
#include "toytrain/link/TavoManager.h"

#include "common/Log.h"
#include "platform/Services.h"
#include "toytrain/link/Communicator.h"

namespace toytrain::link {

void TavoManager::Wake()
{
    common::Log::SetMinimumLevel(common::LogLevel::Warning);
    Communicator::Wake();
    // Detaching first keeps a repeated Wake from registering the handlers twice, which would raise
    // each event twice.
    DetachFromCommunicator();
    Communicator::TrainConnected().Add(this, &TavoManager::OnCommunicatorTrainConnected);
    Communicator::TrainDisconnected().Add(this, &TavoManager::OnCommunicatorTrainDisconnected);
}

bool TavoManager::IsTrainConnected() { return ConnectedTrain().IsPresent(); }

const common::Optional<std::shared_ptr<Train>>& TavoManager::ConnectedTrain() { return Communicator::ConnectedTrain(); }

void TavoManager::ConnectToTrain() { Communicator::TryConnectToTrain(); }

void TavoManager::StopConnectionAttempt() { Communicator::StopConnectingToTrain(); }

void TavoManager::DisconnectFromTrainAndShutDownBluetooth() { Communicator::DisconnectTrainAndShutDownBluetooth(); }

void TavoManager::CloseApp() { platform::Services::Device().Quit(); }

void TavoManager::OnDestroy()
{
    // Communicator's events hold a pointer to this object, so they must let go of it before it is
    // torn down.
    DetachFromCommunicator();
    Singleton<TavoManager>::OnDestroy();
}

void TavoManager::OnCommunicatorTrainConnected() { TrainConnected.Invoke(); }

void TavoManager::OnCommunicatorTrainDisconnected() { TrainDisconnected.Invoke(); }

void TavoManager::DetachFromCommunicator()
{
    Communicator::TrainConnected().Remove(this, &TavoManager::OnCommunicatorTrainConnected);
    Communicator::TrainDisconnected().Remove(this, &TavoManager::OnCommunicatorTrainDisconnected);
}

}  // namespace toytrain::link
