#include "ui/remotecontrol/MessageBatchQueue.h"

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
    Log::Info("Enqueue MessageBatch: {0}", batch.ID);
    _queue.push_back(std::move(batch));
}

bool MessageBatchQueue::TryDequeue(std::vector<TavoCommandMessage>& messages)
{
    std::function<void(bool)> ended;
    return TryDequeue(messages, ended);
}

bool MessageBatchQueue::TryDequeue(std::vector<TavoCommandMessage>& messages, std::function<void(bool)>& ended)
{
    messages.clear();
    ended = nullptr;
    if (_queue.empty()) return false;
    MessageBatch taken = std::move(_queue.front());
    _queue.pop_front();

    int droppedBatches = 0;
    std::size_t droppedMessages = 0;
    // Only the head's flag counts; the batches that replace it are not asked.
    if (taken.AllowOverride) {
        while (!_queue.empty() && _queue.front().ID == taken.ID &&
               (_queue.front().Scope == MessageBatch::WholeKind || _queue.front().Scope == taken.Scope)) {
            ++droppedBatches;
            droppedMessages += taken.Messages.size();
            if (taken.Ended) taken.Ended(false);
            taken.Messages = std::move(_queue.front().Messages);
            taken.Scope = _queue.front().Scope;
            taken.Ended = std::move(_queue.front().Ended);
            _queue.pop_front();
        }
    }
    if (droppedBatches > 0) {
        Log::Info("Dropped {0} MessageBatches of type {1} with {2} messages", droppedBatches, taken.ID, droppedMessages);
    }
    messages = std::move(taken.Messages);
    ended = std::move(taken.Ended);
    return true;
}

void MessageBatchQueue::Clear()
{
    // The callbacks may enqueue again; they run once the queue is empty.
    std::deque<MessageBatch> cleared;
    cleared.swap(_queue);
    for (auto& batch : cleared) {
        if (batch.Ended) batch.Ended(false);
    }
}

}  // namespace toytrain::remotecontrol
