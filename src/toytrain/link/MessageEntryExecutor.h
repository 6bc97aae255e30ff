#pragma once

#include <memory>
#include <vector>

#include "engine/Task.h"
#include "toytrain/link/Train.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::link {

/// Runs a builder's list of message entries on one train, in order: a `SendMessage` entry is
/// written at once, a `TimeDelay` waits its seconds of real time, a `WaitForResponse` waits for
/// the train's answer up to `ResponseTimeoutSeconds` (less when the train disconnects first).
/// The train is kept for the whole list: one that disconnects meanwhile still gets the rest.
class MessageEntryExecutor {
public:
    /// Real-time seconds a wait for a response lasts at most before the list goes on.
    static constexpr float ResponseTimeoutSeconds = 10.0f;

    /// Ends true when every wait ended with its response carrying success (a first payload byte
    /// of 0).
    static engine::TaskOf<bool> Run(std::shared_ptr<Train> train, std::vector<protocol::TavoCommandMessage> entries);
};

}  // namespace toytrain::link
