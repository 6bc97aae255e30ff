/*
 * Plays the entries one after another in a single coroutine, so a wait holds back all later
 * entries while other frames go on.
 */
#include "toytrain/link/MessageEntryExecutor.h"

#include "common/Log.h"

namespace toytrain::link {

using common::Log;
using protocol::TavoCommandMessageType;

// Both parameters are taken by value so the coroutine owns them across its waits, even after the
// caller's copies are gone.
engine::Task MessageEntryExecutor::Run(std::shared_ptr<Train> train, std::vector<protocol::TavoCommandMessage> entries)
{
    for (const auto& entry : entries) {
        switch (entry.Type()) {
        case TavoCommandMessageType::SendMessage: train->ExecuteMessage(entry); break;
        case TavoCommandMessageType::TimeDelay:
            Log::Info("Delaying for {0} seconds", entry.Delay());
            co_await engine::WaitForSecondsRealtime(entry.Delay());
            break;
        case TavoCommandMessageType::WaitForResponse:
            Log::Info("Waiting for Response: {0}", entry.MessageId());
            co_await train->WaitForResponse(entry.MessageId(), ResponseTimeoutSeconds);
            break;
        default: break;
        }
    }
}

}  // namespace toytrain::link
