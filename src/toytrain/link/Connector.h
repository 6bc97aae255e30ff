#pragma once

#include <functional>
#include <optional>

#include "toytrain/link/CharacteristicSignature.h"
#include "toytrain/link/ConnectionInfo.h"

namespace toytrain::link {

/// Connects to a found device and counts the connection complete once the engine's write
/// characteristic is reported in its service. No time-out of its own.
class Connector {
public:
    using ConnectionCallback = std::function<void(const ConnectionInfo&)>;

    static void Wake(ConnectionCallback onConnect, ConnectionCallback onDisconnect);
    static void Connect(const ConnectionInfo& info);
    /// Asks the platform to disconnect everything; the state stays until it reports the disconnection.
    static void Disconnect();
    /// The adapter's characteristic callback.
    static void OnCharacteristic(const CharacteristicSignature& characteristic);
    /// The adapter's disconnected callback, whatever the cause.
    static void OnDisconnect();

    /// The device being connected or connected; cleared when the platform reports the disconnection.
    static const std::optional<link::ConnectionInfo>& ConnectionInfo();
    static bool ConnectingInProgress();

private:
    struct State;
    static State& Current();
    static void OnConnectionComplete();
};

}  // namespace toytrain::link
