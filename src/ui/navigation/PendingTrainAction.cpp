/*
 * Keeps the pending action in the engine's resettable static storage, where both accessors name
 * the same type and reach one value.
 */
#include "ui/navigation/PendingTrainAction.h"

#include "engine/StaticResets.h"

namespace toytrain::navigation {

common::TrainConnectAction PendingTrainAction::Get() { return engine::ResettableStatic<common::TrainConnectAction>(); }

void PendingTrainAction::Set(common::TrainConnectAction action) { engine::ResettableStatic<common::TrainConnectAction>() = action; }

}  // namespace toytrain::navigation
