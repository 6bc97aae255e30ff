/*
 * Drives a link from scan to connected train and back. A found device goes from the scanner to the
 * connector, whose two callbacks, installed by Wake, fill or empty the train slot and then raise
 * the matching event. The slot and both events live in one static state that a static reset clears
 * in place.
 */
#include "toytrain/link/Communicator.h"

#include "common/Log.h"
#include "engine/StaticResets.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Connector.h"
#include "toytrain/link/Scanner.h"

namespace toytrain::link {

using common::Log;
using TrainSlot = common::Optional<std::shared_ptr<Train>>;

struct Communicator::State {
    common::Event<> TrainConnected;
    common::Event<> TrainDisconnected;
    TrainSlot ConnectedTrain;
};

Communicator::State& Communicator::Current()
{
    static State state;
    // Runs once, on the first access. The reset empties the members instead of destroying the
    // state, so references handed out by the accessors stay valid.
    static const bool registered = [] {
        engine::StaticResets::Register(&state, [] {
            state.TrainConnected.Clear();
            state.TrainDisconnected.Clear();
            state.ConnectedTrain = TrainSlot::Empty();
        });
        return true;
    }();
    (void)registered;
    return state;
}

const TrainSlot& Communicator::ConnectedTrain() { return Current().ConnectedTrain; }
common::Event<>& Communicator::TrainConnected() { return Current().TrainConnected; }
common::Event<>& Communicator::TrainDisconnected() { return Current().TrainDisconnected; }

void Communicator::Wake()
{
    // Drops a train left from before without raising TrainDisconnected.
    Current().ConnectedTrain = TrainSlot::Empty();
    // Needed before the first connection: without these callbacks the connector completes a
    // connection silently and no train is made.
    Connector::Wake(&Communicator::OnTrainConnected, &Communicator::OnTrainDisconnected);
}

void Communicator::TryConnectToTrain()
{
    Log::Info("Scanning for train...");
    Scanner::ScanForTrain(&Communicator::OnTrainFound);
}

void Communicator::StopConnectingToTrain()
{
    Log::Info("Stopping scan for train.");
    // Both steps are needed because the scan may already have handed a device to the connector.
    // The second also ends an established link.
    Scanner::StopScanning();
    Connector::Disconnect();
}

void Communicator::DisconnectTrainAndShutDownBluetooth()
{
    const auto& train = Current().ConnectedTrain;
    if (!train.IsPresent()) return;
    // A copy, because the train slot it comes from is emptied before this function ends.
    const auto info = train.Get()->ConnectionInfo();
    Connector::Disconnect();
    BluetoothImplementation::Deinit();
    // Called directly, so the slot is already empty on return, whether or not the platform still
    // reports the disconnection.
    OnTrainDisconnected(info);
}

void Communicator::OnTrainFound(const ConnectionInfo& info)
{
    Log::Info("Found train, address={0}", info.DeviceSignature().Address);
    Connector::Connect(info);
}

void Communicator::OnTrainConnected(const ConnectionInfo& info)
{
    Log::Info("Successfully connected to train, address={0}", info.DeviceSignature().Address);
    // The slot is filled before the event, so a handler can already read ConnectedTrain.
    Current().ConnectedTrain = TrainSlot::Of(Train::FromConnection(info));
    Current().TrainConnected.Invoke();
}

void Communicator::OnTrainDisconnected(const ConnectionInfo& info)
{
    Log::Info("Train disconnected, address={0}", info.DeviceSignature().Address);
    auto& state = Current();
    // Others may share the train object and keep it beyond the slot, so it is marked as
    // disconnected before being let go.
    if (state.ConnectedTrain.IsPresent()) state.ConnectedTrain.Get()->SetIsConnected(false);
    state.ConnectedTrain = TrainSlot::Empty();
    state.TrainDisconnected.Invoke();
}

}  // namespace toytrain::link
