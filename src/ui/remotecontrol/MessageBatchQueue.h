#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"

namespace toytrain::remotecontrol {

/// Requests for the engine, first in first out, as batches of message entries. A batch that
/// allows it is replaced by the batches of the same kind queued right behind it, so that only
/// the newest of a run of like requests is sent.
class MessageBatchQueue {
public:
    struct MessageBatch {
        /// A scope covering everything the kind of request can change.
        static constexpr int WholeKind = -1;

        /// The kind of request, which decides what may replace it.
        protocol::TavoMessageIdentifier ID{0};
        /// Whether later batches of the same kind may replace this one before it is sent.
        bool AllowOverride = false;
        std::vector<protocol::TavoCommandMessage> Messages;
        /// What the batch changes within its kind (a sound target, say): a later batch replaces
        /// this one only when it changes at least as much, so no earlier choice is lost.
        int Scope = WholeKind;
        /// Told once whether the engine answered every wait of the batch with success; false
        /// also for a batch replaced or cleared before it was sent.
        std::function<void(bool answered)> Ended;
    };

    /// A batch of the one message, of the message's own kind.
    void EnqueueSingleMessage(const protocol::TavoCommandMessage& message, bool allowOverride);
    /// A batch of the message followed by a wait for its response, of the message's own kind.
    void EnqueueSingleMessage(const protocol::TavoCommandMessage& message, bool allowOverride,
                              protocol::TavoMessageIdentifier responseToAwait, int scope = MessageBatch::WholeKind);
    void EnqueueMessageBatch(std::vector<protocol::TavoCommandMessage> messages,
                             protocol::TavoMessageIdentifier messageID, bool allowOverride,
                             int scope = MessageBatch::WholeKind);
    /// The batch as it is, with its `Ended`.
    void EnqueueMessageBatch(MessageBatch batch) { Enqueue(std::move(batch)); }

    /// The messages of the next batch to send, false when there is none. Adjacent batches of
    /// the head's kind and at least its scope replace it when the head allows that; the
    /// replaced ones are logged.
    bool TryDequeue(std::vector<protocol::TavoCommandMessage>& messages);
    /// The same, with the `Ended` of the batch taken (empty when it has none).
    bool TryDequeue(std::vector<protocol::TavoCommandMessage>& messages, std::function<void(bool)>& ended);
    /// Like `TryDequeue`, for the first batch of kind `id` wherever it stands: it is taken out
    /// ahead of the batches in front of it, with the ones of its kind right behind it.
    bool TryDequeueFirstOf(protocol::TavoMessageIdentifier id, std::vector<protocol::TavoCommandMessage>& messages,
                           std::function<void(bool)>& ended);
    /// The newest batch of kind `id` whose messages `accept` takes, wherever it stands; every
    /// older batch of that kind goes with it, replaced (and logged as dropped). False, and
    /// nothing taken, when no batch of the kind is accepted.
    bool TryDequeueNewestOf(protocol::TavoMessageIdentifier id,
                            const std::function<bool(const std::vector<protocol::TavoCommandMessage>&)>& accept,
                            std::vector<protocol::TavoCommandMessage>& messages, std::function<void(bool)>& ended);
    /// The kind of the batch `TryDequeue` takes next, nothing when the queue is empty.
    std::optional<protocol::TavoMessageIdentifier> NextID() const;
    void Clear();

    std::size_t Count() const { return _queue.size(); }

private:
    void Enqueue(MessageBatch batch);
    /// Takes the batch at `at` out with the ones that replace it right behind it (their `Ended` told
    /// false as they are replaced).
    MessageBatch TakeAt(std::deque<MessageBatch>::iterator at);
    static void HandOut(MessageBatch taken, std::vector<protocol::TavoCommandMessage>& messages,
                        std::function<void(bool)>& ended);
    static void LogDropped(int droppedBatches, protocol::TavoMessageIdentifier id, std::size_t droppedMessages);

    std::deque<MessageBatch> _queue;
};

}  // namespace toytrain::remotecontrol
