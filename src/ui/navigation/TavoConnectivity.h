#pragma once

#include <functional>
#include <memory>

#include "common/ConnectionState.h"
#include "common/Event.h"
#include "common/Optional.h"
#include "common/WeakSelf.h"
#include "engine/Component.h"
#include "toytrain/link/TavoConnectionAttempt.h"

namespace toytrain::navigation {

/// The link as a screen sees it. Placed in every screen that needs the engine: it makes
/// connection attempts, reports the link through `ConnectionStateChanged`, shows the Bluetooth
/// or engine error dialog (after the error sound) when an attempt fails or the link drops,
/// retries when asked to, and drops the link while the app is paused.
class TavoConnectivity : public engine::Component {
public:
    static constexpr float InitializationTimeoutSeconds = 5.0f;
    static constexpr float ConnectionTimeoutSeconds = 5.0f;
    /// Game-time seconds between a retry request and the new attempt.
    static constexpr float RetryDelaySeconds = 1.0f;

    common::Event<TavoConnectivity*, common::ConnectionState> ConnectionStateChanged;
    /// The state last raised by `ConnectionStateChanged` (already the new one while it is
    /// raised); `Disconnected` before the first.
    common::ConnectionState CurrentConnectionState() const { return _connectionState; }

    static bool IsTrainConnected();

    /// Starts an attempt unless one is running or an engine is connected (each only warns).
    void PrepareBluetoothAndConnect();
    /// Ends everything this component runs, then stops any scan and drops the link. Detaches
    /// first, so the disconnection it causes raises no state change.
    void DisconnectAndCleanUp();

    /// The engine error dialog with this component's buttons, and the error sound; for a
    /// request the engine could not get because the link is gone.
    void ShowEngineError();

    bool HasConnectionAttempt() const { return _connectionAttempt.IsPresent(); }
    bool IsSubscribedToTrainEvents() const { return _subscribedToTrainEvents; }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void OnConnectionAttemptSuccess();
    void OnConnectionAttemptError(link::TavoConnectionErrorKind kind);
    void OnTrainDisconnected();
    void ShowBluetoothError();
    void DisconnectAndLeave();
    /// Not cancelled by a clean-up, only by the end of this component.
    void RetryAfterSmallDelay();
    void Retry();
    void CleanUp();
    void ClearConnectionAttempt();
    void RaiseConnectionStateChanged(common::ConnectionState state);
    /// `action` on this component, unless it is gone by the time it runs.
    std::function<void()> WhileAlive(void (TavoConnectivity::*action)());

    bool _subscribedToTrainEvents = false;
    common::ConnectionState _connectionState = common::ConnectionState::Disconnected;
    common::Optional<std::shared_ptr<link::TavoConnectionAttempt>> _connectionAttempt;
    /// Ends with the component, for calls that may come after that.
    common::WeakSelf<TavoConnectivity> _weakSelf{this};
};

}  // namespace toytrain::navigation
