#pragma once

#include <memory>

#include "common/Event.h"
#include "common/Optional.h"
#include "toytrain/link/ConnectionInfo.h"
#include "toytrain/link/Train.h"

namespace toytrain::link {

/// Chains scan and connection, owns the connected train from connection to disconnection and
/// tells the app when a train connects or disconnects. `TrainDisconnected` may be raised more
/// than once for one link, and also when the link dropped before a train existed.
class Communicator {
public:
    static void Wake();
    static void TryConnectToTrain();
    static void StopConnectingToTrain();
    /// Does nothing unless a train is connected.
    static void DisconnectTrainAndShutDownBluetooth();

    static const common::Optional<std::shared_ptr<Train>>& ConnectedTrain();
    static common::Event<>& TrainConnected();
    static common::Event<>& TrainDisconnected();

private:
    struct State;
    static State& Current();
    static void OnTrainFound(const ConnectionInfo& info);
    static void OnTrainConnected(const ConnectionInfo& info);
    static void OnTrainDisconnected(const ConnectionInfo& info);
};

}  // namespace toytrain::link
