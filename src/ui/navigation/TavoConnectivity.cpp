/*
 * Keeps at most one connection attempt going and turns its outcome, or a later loss of the train,
 * into a state change and, on failure, an error dialog. Start and Retry lead to
 * PrepareBluetoothAndConnect; the result comes back through the attempt's callbacks, and a drop
 * after that through the TrainDisconnected event. The dialog buttons lead to a delayed retry, to a
 * plain disconnect or back to the main menu. Disconnecting also drops the event subscription, so
 * Retry restores it before the next attempt.
 */
#include "ui/navigation/TavoConnectivity.h"

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/WaitThen.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/OverlayDialog.h"

namespace toytrain::navigation {

using common::ConnectionState;
using link::Permissions;
using link::TavoConnectionAttempt;
using link::TavoConnectionErrorKind;
using link::TavoManager;
using common::Log;

bool TavoConnectivity::IsTrainConnected() { return TavoManager::IsTrainConnected(); }

void TavoConnectivity::Start()
{
    SubscribeToEvents();
    if (!IsTrainConnected()) {
        PrepareBluetoothAndConnect();
    } else {
        // No attempt runs here, so the state is raised by hand. Without it OnTrainDisconnected
        // would see a state other than Connected and ignore a later loss.
        RaiseConnectionStateChanged(ConnectionState::Connected);
    }
}

void TavoConnectivity::OnDestroy()
{
    CleanUp();
    // From here on the callbacks made by WhileAlive do nothing, including a retry that is still
    // waiting on the AsyncManager.
    _weakSelf.End();
}

void TavoConnectivity::OnApplicationPause(bool paused)
{
    // Without the permissions there is no link to drop, and a new attempt would only ask again.
    if (!Permissions::HasBluetoothPermissions()) return;
    if (paused) {
        DisconnectAndCleanUp();
    } else {
        RetryAfterSmallDelay();
    }
}

void TavoConnectivity::SubscribeToEvents()
{
    auto* manager = TavoManager::Instance();
    if (!manager) return;
    // Removing first keeps a single registration when this runs twice; a doubled one would report
    // each loss twice.
    manager->TrainDisconnected.Remove(this, &TavoConnectivity::OnTrainDisconnected);
    manager->TrainDisconnected.Add(this, &TavoConnectivity::OnTrainDisconnected);
    _subscribedToTrainEvents = true;
}

void TavoConnectivity::UnsubscribeFromEvents()
{
    if (_subscribedToTrainEvents) {
        if (auto* manager = TavoManager::Instance()) {
            manager->TrainDisconnected.Remove(this, &TavoConnectivity::OnTrainDisconnected);
        }
    }
    // Cleared even when the manager is gone, so that Retry subscribes again.
    _subscribedToTrainEvents = false;
}

void TavoConnectivity::PrepareBluetoothAndConnect()
{
    if (_connectionAttempt.IsPresent()) {
        Log::Warning("Aborted Bluetooth connection attempt because another one is still in progress.");
        return;
    }
    if (IsTrainConnected()) {
        Log::Warning("Aborted Bluetooth connection attempt because train is already connected.");
        return;
    }
    auto attempt = TavoConnectionAttempt::Create(InitializationTimeoutSeconds, ConnectionTimeoutSeconds);
    // The attempt is cleaned up before this component ends, and then calls neither.
    attempt->ErrorCallback = [this](TavoConnectionErrorKind kind) { OnConnectionAttemptError(kind); };
    attempt->SuccessCallback = [this] { OnConnectionAttemptSuccess(); };
    // The attempt is stored and its callbacks are set before Begin, so an outcome reported from
    // within Begin already finds an attempt to clear, and Connecting is raised ahead of any
    // result.
    _connectionAttempt = common::Optional<std::shared_ptr<TavoConnectionAttempt>>::Of(attempt);
    RaiseConnectionStateChanged(ConnectionState::Connecting);
    attempt->Begin();
}

void TavoConnectivity::OnConnectionAttemptSuccess()
{
    Log::Info("TavoConnectivity OnConnectionAttemptSuccess");
    RaiseConnectionStateChanged(ConnectionState::Connected);
    ClearConnectionAttempt();
}

void TavoConnectivity::OnConnectionAttemptError(TavoConnectionErrorKind kind)
{
    // Raised while the attempt is still stored, so a listener that calls
    // PrepareBluetoothAndConnect from this event is turned away. The dialog comes last, when the
    // slot is free for a retry.
    RaiseConnectionStateChanged(ConnectionState::Disconnected);
    ClearConnectionAttempt();
    switch (kind) {
    case TavoConnectionErrorKind::PermissionsError:
    case TavoConnectionErrorKind::InitializationError: ShowBluetoothError(); break;
    case TavoConnectionErrorKind::ConnectionError: ShowEngineError(); break;
    }
}

void TavoConnectivity::OnTrainDisconnected()
{
    // While connecting the attempt reports the loss as its own error; once disconnected, a
    // repeated report of the same loss changes nothing.
    if (_connectionState != ConnectionState::Connected) return;
    RaiseConnectionStateChanged(ConnectionState::Disconnected);
    ShowEngineError();
}

void TavoConnectivity::ShowBluetoothError()
{
    // The dialog is a scene of its own and can outlast this component, so both of its callbacks go
    // through WhileAlive.
    const OverlayDialog dialog(Scene::BluetoothError, WhileAlive(&TavoConnectivity::RetryAfterSmallDelay),
                               WhileAlive(&TavoConnectivity::DisconnectAndCleanUp));
    StartTask(dialog.ShowErrorIfNeeded());
}

void TavoConnectivity::ShowEngineError()
{
    // Lost while playing, confirming leaves the play screen; lost while connecting, it retries.
    const bool isPlaying = Navigator().IsSceneLoaded(Scene::InGame);
    // The confirm action is chosen when the dialog is requested, not when the button is pressed.
    const OverlayDialog dialog(Scene::EngineError,
                               WhileAlive(isPlaying ? &TavoConnectivity::DisconnectAndLeave
                                                    : &TavoConnectivity::RetryAfterSmallDelay),
                               WhileAlive(&TavoConnectivity::DisconnectAndCleanUp));
    StartTask(dialog.ShowErrorIfNeeded());
}

void TavoConnectivity::DisconnectAndLeave()
{
    // Disconnecting first detaches the loss event, so dropping the link here opens no further
    // error dialog on the way to the menu.
    DisconnectAndCleanUp();
    Navigator().LoadScene(Scene::MainMenu);
}

void TavoConnectivity::RetryAfterSmallDelay()
{
    auto* manager = engine::AsyncManager::Instance();
    if (!manager) return;
    // Run by the AsyncManager because StopAllTasks in CleanUp would end a task of this component.
    manager->StartTask(
        engine::WaitThen(engine::WaitForSeconds(RetryDelaySeconds), WhileAlive(&TavoConnectivity::Retry)));
}

void TavoConnectivity::Retry()
{
    if (!_subscribedToTrainEvents) SubscribeToEvents();
    PrepareBluetoothAndConnect();
}

void TavoConnectivity::DisconnectAndCleanUp()
{
    CleanUp();
    if (auto* manager = TavoManager::Instance()) {
        manager->StopConnectionAttempt();
        manager->DisconnectFromTrainAndShutDownBluetooth();
    }
}

void TavoConnectivity::CleanUp()
{
    UnsubscribeFromEvents();
    // This also ends a dialog task that is still waiting for its screen, so that dialog gets no
    // callbacks from here.
    StopAllTasks();
    ClearConnectionAttempt();
}

void TavoConnectivity::ClearConnectionAttempt()
{
    if (!_connectionAttempt.IsPresent()) return;
    // Emptied first: cleaning up may end the last reference to the attempt.
    const auto attempt = _connectionAttempt.Get();
    // The local copy keeps the attempt alive through its own CleanUp, and a nested call to this
    // method finds the slot empty and returns.
    _connectionAttempt = common::Optional<std::shared_ptr<TavoConnectionAttempt>>::Empty();
    attempt->CleanUp();
}

void TavoConnectivity::RaiseConnectionStateChanged(ConnectionState state)
{
    _connectionState = state;
    ConnectionStateChanged.Invoke(this, state);
}

std::function<void()> TavoConnectivity::WhileAlive(void (TavoConnectivity::*action)())
{
    // The lambda holds a weak handle and not this; Lock gives null once the component has ended,
    // and the action is skipped.
    return [self = _weakSelf.Get(), action] {
        if (auto* connectivity = self.Lock()) (connectivity->*action)();
    };
}

}  // namespace toytrain::navigation
