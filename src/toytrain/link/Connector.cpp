/*
 * Tracks one connection attempt at a time through a stored device and an in-progress flag. Connect
 * sets both and asks the adapter to connect; reported characteristics are then checked against the
 * engine's configuration until one matches, which clears the flag and calls the connect callback.
 * A disconnection report clears both and calls the disconnect callback with the device that was
 * stored.
 */
#include "toytrain/link/Connector.h"

#include "common/Log.h"
#include "engine/StaticResets.h"
#include "toytrain/link/BluetoothImplementation.h"

namespace toytrain::link {

using common::Log;

struct Connector::State {
    std::optional<link::ConnectionInfo> ConnectionInfo;
    ConnectionCallback OnConnectCallback;
    ConnectionCallback OnDisconnectCallback;
    bool ConnectingInProgress = false;
};

Connector::State& Connector::Current()
{
    return engine::ResettableStatic<State>();
}

const std::optional<link::ConnectionInfo>& Connector::ConnectionInfo() { return Current().ConnectionInfo; }

bool Connector::ConnectingInProgress() { return Current().ConnectingInProgress; }

void Connector::Wake(ConnectionCallback onConnect, ConnectionCallback onDisconnect)
{
    // Replaces the callbacks only; a stored device and a running attempt are left as they are.
    auto& state = Current();
    state.OnConnectCallback = std::move(onConnect);
    state.OnDisconnectCallback = std::move(onDisconnect);
}

void Connector::Connect(const link::ConnectionInfo& info)
{
    auto& state = Current();
    // Device and flag are set before the adapter is called, since OnCharacteristic ignores reports
    // that arrive without them.
    state.ConnectionInfo = info;
    Log::Info("Connecting to train, name={0}...", info.DeviceSignature().Name.value_or(""));
    state.ConnectingInProgress = true;
    BluetoothImplementation::Connect(info.DeviceSignature().Address, &Connector::OnCharacteristic,
                                     &Connector::OnDisconnect);
}

void Connector::Disconnect() { BluetoothImplementation::Disconnect(); }

void Connector::OnCharacteristic(const CharacteristicSignature& characteristic)
{
    const auto& state = Current();
    // After the first match the flag is down, so further reports for the same link cannot complete
    // it a second time.
    if (!state.ConnectingInProgress || !state.ConnectionInfo) return;
    const auto& config = state.ConnectionInfo->TrainConfig();
    // Both must match: the right characteristic under another service does not count.
    if (config.HasSameServiceId(characteristic.ServiceId) &&
        config.HasSameWriteCharacteristic(characteristic.CharacteristicId)) {
        OnConnectionComplete();
    }
}

void Connector::OnConnectionComplete()
{
    auto& state = Current();
    // Lowered before the callback, so code called from there sees the attempt as finished.
    state.ConnectingInProgress = false;
    if (state.OnConnectCallback && state.ConnectionInfo) state.OnConnectCallback(*state.ConnectionInfo);
}

void Connector::OnDisconnect()
{
    Log::Info("OnDisconnect()");
    auto& state = Current();
    // Moved into a local so the callback still has the device after the state is cleared, and may
    // start a new connection without it being wiped afterwards.
    auto info = std::move(state.ConnectionInfo);
    // A moved-from optional still counts as holding a value, so it must be emptied explicitly.
    state.ConnectionInfo.reset();
    state.ConnectingInProgress = false;
    // With no device stored, as on a repeated report, nothing is passed on.
    if (info && state.OnDisconnectCallback) state.OnDisconnectCallback(*info);
}

}  // namespace toytrain::link
