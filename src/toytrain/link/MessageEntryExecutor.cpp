/*
 * Walks a list of message entries as a coroutine and folds the outcome of its waits into one bool.
 * The train's own `WaitForResponse` does the suspending, while a `ResponseWatch` listening to
 * `MessageReceived` records how the train answered. A failed wait turns the result false but does
 * not stop the list.
 */
#include "toytrain/link/MessageEntryExecutor.h"

#include <cstdint>
#include <optional>

#include "common/Log.h"

namespace toytrain::link {

using common::Log;
using protocol::TavoCommandMessageType;

namespace {
/// Watches the train's messages during one wait for the first response awaited by `messageID`.
class ResponseWatch {
public:
    ResponseWatch(Train& train, protocol::TavoMessageIdentifier messageID)
        : _train(train), _responseID(Train::TryGetResponseID(messageID))
    {
        _train.MessageReceived.Add(this, [this](const protocol::TavoCommandMessage& message) {
            // Only the first matching answer counts; later ones cannot change the status.
            if (_status || !_responseID || message.MessageId() != *_responseID) return;
            const auto& payload = message.Payload();
            // An answer without payload is stored as 0xFF and so counts as a failure.
            _status = payload && !payload->empty() ? (*payload)[0] : std::uint8_t{0xFF};
        });
    }
    // The handler captures `this`, so it must be removed before the watch dies; copying is barred
    // for the same reason.
    ~ResponseWatch() { _train.MessageReceived.Remove(this); }
    ResponseWatch(const ResponseWatch&) = delete;
    ResponseWatch& operator=(const ResponseWatch&) = delete;

    /// A wait for nothing counts as answered.
    bool Succeeded() const { return !_responseID || _status == std::uint8_t{0}; }

private:
    Train& _train;
    const std::optional<protocol::TavoMessageIdentifier> _responseID;
    // Empty until an answer comes, and empty never equals 0, so a time-out counts as a failure.
    std::optional<std::uint8_t> _status;
};
}  // namespace

// Both parameters are taken by value so that the coroutine owns them across its suspensions.
engine::TaskOf<bool> MessageEntryExecutor::Run(std::shared_ptr<Train> train,
                                               std::vector<protocol::TavoCommandMessage> entries)
{
    bool answered = true;
    for (const auto& entry : entries) {
        switch (entry.Type()) {
        case TavoCommandMessageType::SendMessage: train->ExecuteMessage(entry); break;
        case TavoCommandMessageType::TimeDelay:
            Log::Info("Delaying for {0} seconds", entry.Delay());
            co_await engine::WaitForSecondsRealtime(entry.Delay());
            break;
        case TavoCommandMessageType::WaitForResponse:
        {
            Log::Info("Waiting for Response: {0}", entry.MessageId());
            // Must exist before the wait starts, or an answer that ends the wait would go
            // unrecorded.
            const ResponseWatch watch(*train, entry.MessageId());
            co_await train->WaitForResponse(entry.MessageId(), ResponseTimeoutSeconds);
            if (!watch.Succeeded()) answered = false;
            break;
        }
        default: break;
        }
    }
    co_return answered;
}

}  // namespace toytrain::link
