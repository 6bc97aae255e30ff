#pragma once

#include <memory>

#include "common/Event.h"
#include "common/Optional.h"
#include "engine/Singleton.h"
#include "toytrain/link/Train.h"

namespace toytrain::link {

/// The app-wide facade screens use to connect to the engine, stop connecting, disconnect and
/// ask whether an engine is connected. Its events repeat `Communicator`'s once `Wake` ran.
class TavoManager : public engine::Singleton<TavoManager> {
public:
    common::Event<> TrainConnected;
    /// May be raised more than once for one link (see `Communicator`).
    common::Event<> TrainDisconnected;

    /// Called once at start-up: from then on only warnings and errors are logged; wires the
    /// communicator and repeats its events.
    void Wake();

    static bool IsTrainConnected();
    static const common::Optional<std::shared_ptr<Train>>& ConnectedTrain();

    /// Starts the scan; the connection follows when the engine is found.
    void ConnectToTrain();
    /// Stops the scan and asks the platform to disconnect everything.
    void StopConnectionAttempt();
    void DisconnectFromTrainAndShutDownBluetooth();
    void CloseApp();

    void OnDestroy() override;

private:
    void OnCommunicatorTrainConnected();
    void OnCommunicatorTrainDisconnected();
    void DetachFromCommunicator();
};

}  // namespace toytrain::link
