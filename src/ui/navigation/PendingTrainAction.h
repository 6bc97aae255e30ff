#pragma once

#include "common/TrainConnectAction.h"

namespace toytrain::navigation {

/// The parental action to run at the next connection. It outlives every screen: the parental
/// screen sets it, the play screen runs and clears it, and every way back to the main menu
/// forgets it, so that an ordinary play never runs an action that was given up.
class PendingTrainAction {
public:
    static common::TrainConnectAction Get();
    static void Set(common::TrainConnectAction action);
    static void Clear() { Set(common::TrainConnectAction::None); }
};

}  // namespace toytrain::navigation
