#pragma once

#include <memory>

#include "common/ConnectionState.h"
#include "common/Event.h"
#include "common/TrainConnectAction.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "toytrain/link/Train.h"

namespace toytrain::navigation {
class TavoConnectivity;
}
namespace toytrain::contentupdate {
class TrainUpdateView;
}

namespace toytrain::remotecontrol {

class FactoryResetResultView;
class InGameCommunicator;

/// Ties the play screen to the link: attaches the communicator to the connected train's messages
/// while the link is up, asks for the lever at neutral whenever it goes down (also when the app
/// drops it itself, as on a pause, which the connectivity does not report), and runs the train
/// action the parents' area left pending (factory reset or content update) once, on the first
/// connection. Whether the connectivity reported the connection before or after this component
/// started makes no difference: it reads the current state when it starts. A factory reset waits
/// for the engine's answer as long as any response wait of the message executor, and its result is
/// shown to the user.
class InGameCommunicationState : public engine::Component {
public:
    InGameCommunicationState(InGameCommunicator* inGameCommunicator, contentupdate::TrainUpdateView* trainUpdateView,
                             navigation::TavoConnectivity* tavoConnectivity,
                             FactoryResetResultView* factoryResetResultView);

    /// The pending train action, process-wide: set by the parents' area and the error dialogs
    /// before they send the user to the loading screen; back to `None` once taken.
    static common::TrainConnectAction& TrainConnectAction();

    contentupdate::TrainUpdateView* TrainUpdateView() const { return _trainUpdateView; }

    /// Raised when the link goes down; the play screen connects it to the speed panel's
    /// `OnLinkLost`, which puts the lever to neutral without sending a speed message.
    common::Event<> LinkLost;
    /// Raised on every connection to a train, once the communicator hears it and before the
    /// pending action runs: the sound selection forgets its choices, the lever takes input.
    common::Event<> TrainConnected;
    /// Raised once the engine confirmed a factory reset: the records of which targets hold a
    /// recording are to be cleared.
    common::Event<> FactoryResetConfirmed;

    /// Whether the communicator hears the connected train now.
    bool IsCommunicatorAttached() const { return !_attachedTrain.expired(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnConnectionStateChanged(navigation::TavoConnectivity* sender, common::ConnectionState state);
    void OnConnected();
    void OnTrainDisconnected();
    void AttachCommunicator(const std::shared_ptr<link::Train>& train);
    void DetachCommunicator();
    void RunPendingAction(const std::shared_ptr<link::Train>& train);
    engine::Task ResetTrain(std::shared_ptr<link::Train> train);

    InGameCommunicator* _inGameCommunicator;
    contentupdate::TrainUpdateView* _trainUpdateView;
    navigation::TavoConnectivity* _tavoConnectivity;
    FactoryResetResultView* _factoryResetResultView;
    /// The train whose messages the communicator hears, if any.
    std::weak_ptr<link::Train> _attachedTrain;
    /// Whether the current loss of the link was reported already.
    bool _linkLostReported = false;
};

}  // namespace toytrain::remotecontrol
