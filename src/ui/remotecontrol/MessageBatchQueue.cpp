/*
 * Holds batches of engine messages in order of arrival and thins out outdated ones only when a
 * batch is taken, not when it is queued. The dequeue methods find a batch, remove it with the ones
 * it makes obsolete, and pass its messages and `Ended` to the caller, who then has to report the
 * outcome. The `Ended` of a replaced or cleared batch is called with false here instead.
 */
#include "ui/remotecontrol/MessageBatchQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/Log.h"

namespace toytrain::remotecontrol {

using common::Log;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;

void MessageBatchQueue::EnqueueSingleMessage(const TavoCommandMessage& message, bool allowOverride)
{
    Enqueue({message.MessageId(), allowOverride, {message}, MessageBatch::WholeKind, {}});
}

void MessageBatchQueue::EnqueueSingleMessage(const TavoCommandMessage& message, bool allowOverride,
                                             TavoMessageIdentifier responseToAwait, int scope)
{
    // The second entry carries only the wait, and stands after the message so that the request
    // goes out before its response is awaited.
    Enqueue({message.MessageId(), allowOverride, {message, TavoCommandMessage().WithWaitForResponse(responseToAwait)},
             scope, {}});
}

void MessageBatchQueue::EnqueueMessageBatch(std::vector<TavoCommandMessage> messages, TavoMessageIdentifier messageID,
                                            bool allowOverride, int scope)
{
    Enqueue({messageID, allowOverride, std::move(messages), scope, {}});
}

void MessageBatchQueue::Enqueue(MessageBatch batch)
{
    // The ID is logged before the move, while `batch` still holds its contents.
    Log::Info("Enqueue MessageBatch: {0}", batch.ID);
    _queue.push_back(std::move(batch));
}

bool MessageBatchQueue::TryDequeue(std::vector<TavoCommandMessage>& messages)
{
    // The `Ended` of the batch taken is discarded uncalled here; a caller that reports the outcome
    // uses the other overload.
    std::function<void(bool)> ended;
    return TryDequeue(messages, ended);
}

bool MessageBatchQueue::TryDequeue(std::vector<TavoCommandMessage>& messages, std::function<void(bool)>& ended)
{
    // Both outputs are emptied first, so a false return never leaves an earlier batch's messages
    // or callback with the caller.
    messages.clear();
    ended = nullptr;
    if (_queue.empty()) return false;
    HandOut(TakeAt(_queue.begin()), messages, ended);
    return true;
}

bool MessageBatchQueue::TryDequeueFirstOf(TavoMessageIdentifier id, std::vector<TavoCommandMessage>& messages,
                                          std::function<void(bool)>& ended)
{
    messages.clear();
    ended = nullptr;
    const auto first = std::find_if(_queue.begin(), _queue.end(), [id](const MessageBatch& batch) { return batch.ID == id; });
    if (first == _queue.end()) return false;
    HandOut(TakeAt(first), messages, ended);
    return true;
}

bool MessageBatchQueue::TryDequeueNewestOf(TavoMessageIdentifier id,
                                           const std::function<bool(const std::vector<TavoCommandMessage>&)>& accept,
                                           std::vector<TavoCommandMessage>& messages, std::function<void(bool)>& ended)
{
    messages.clear();
    ended = nullptr;
    // Searches from the back, so `accept` sees the newest batch first, and it is asked only about
    // batches of kind `id`.
    const auto newest = std::find_if(_queue.rbegin(), _queue.rend(), [&](const MessageBatch& batch) {
        return batch.ID == id && accept(batch.Messages);
    });
    if (newest == _queue.rend()) return false;
    // Turns the reverse position into a forward index: with 5 batches and a match one step from
    // the back, 5 - 1 - 1 gives index 3.
    const auto takenIndex = _queue.size() - 1 - static_cast<std::size_t>(std::distance(_queue.rbegin(), newest));
    MessageBatch taken = std::move(_queue[takenIndex]);
    int droppedBatches = 0;
    std::size_t droppedMessages = 0;
    std::deque<MessageBatch> kept;
    std::vector<std::function<void(bool)>> replaced;
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        if (i == takenIndex) continue;
        // Older batches of the kind go whatever their `AllowOverride` or `Scope`; newer ones,
        // which `accept` refused, stay. With kinds A, B, A, A and the last A refused, index 2 is
        // taken, index 0 is dropped, and B and the last A remain in order.
        if (i < takenIndex && _queue[i].ID == id) {
            ++droppedBatches;
            droppedMessages += _queue[i].Messages.size();
            // Only set callbacks are collected, because calling an empty `std::function` throws.
            if (_queue[i].Ended) replaced.push_back(std::move(_queue[i].Ended));
            continue;
        }
        kept.push_back(std::move(_queue[i]));
    }
    _queue = std::move(kept);
    LogDropped(droppedBatches, id, droppedMessages);
    // Told only now that `_queue` is whole again, so a callback that enqueues cannot disturb the
    // loop above.
    for (auto& tell : replaced) tell(false);
    HandOut(std::move(taken), messages, ended);
    return true;
}

std::optional<TavoMessageIdentifier> MessageBatchQueue::NextID() const
{
    if (_queue.empty()) return std::nullopt;
    // Replacement stays within one kind, so this ID still holds for what `TryDequeue` hands out,
    // even if later batches take the head's place.
    return _queue.front().ID;
}

MessageBatchQueue::MessageBatch MessageBatchQueue::TakeAt(std::deque<MessageBatch>::iterator at)
{
    MessageBatch taken = std::move(*at);
    at = _queue.erase(at);

    int droppedBatches = 0;
    std::size_t droppedMessages = 0;
    // Only the head's flag counts; the batches that replace it are not asked.
    if (taken.AllowOverride) {
        // The run ends at the first batch of another kind or of a scope that doesn't cover the
        // current one, so nothing is overtaken. A head of scope 1 followed by scopes 1,
        // `WholeKind` and 2 is replaced twice; its scope is then `WholeKind`, which scope 2 does
        // not cover, so that batch stays queued.
        while (at != _queue.end() && at->ID == taken.ID &&
               (at->Scope == MessageBatch::WholeKind || at->Scope == taken.Scope)) {
            ++droppedBatches;
            // Counts the messages about to be overwritten, so this must come before the move
            // below.
            droppedMessages += taken.Messages.size();
            if (taken.Ended) taken.Ended(false);
            taken.Messages = std::move(at->Messages);
            taken.Scope = at->Scope;
            taken.Ended = std::move(at->Ended);
            at = _queue.erase(at);
        }
    }
    LogDropped(droppedBatches, taken.ID, droppedMessages);
    return taken;
}

void MessageBatchQueue::HandOut(MessageBatch taken, std::vector<TavoCommandMessage>& messages,
                                std::function<void(bool)>& ended)
{
    messages = std::move(taken.Messages);
    ended = std::move(taken.Ended);
}

void MessageBatchQueue::LogDropped(int droppedBatches, TavoMessageIdentifier id, std::size_t droppedMessages)
{
    if (droppedBatches > 0) {
        Log::Info("Dropped {0} MessageBatches of type {1} with {2} messages", droppedBatches, id, droppedMessages);
    }
}

void MessageBatchQueue::Clear()
{
    // The callbacks may enqueue again; they run once the queue is empty.
    std::deque<MessageBatch> cleared;
    cleared.swap(_queue);
    // Walks only the batches swapped out, so whatever a callback enqueues is still queued when
    // `Clear` returns.
    for (auto& batch : cleared) {
        if (batch.Ended) batch.Ended(false);
    }
}

}  // namespace toytrain::remotecontrol
