#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "common/EnumNames.h"
#include "common/Bytes.h"
#include "common/Event.h"
#include "common/Optional.h"
#include "common/WeakSelf.h"
#include "engine/Task.h"
#include "toytrain/link/ConcurrentQueue.h"
#include "toytrain/link/TrainReader.h"
#include "toytrain/link/TrainWriter.h"
#include "toytrain/protocol/ITavoMessage.h"
#include "toytrain/protocol/TavoAudioChunkMessage.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::link {

/// Sits between a connected train and its writer and reader: writes outgoing messages in order,
/// reassembles incoming notification bytes into frames and publishes every parsed one, and runs
/// the paced upload of sound packets.
class TavoMessageBroker {
public:
    /// Position of a packet in a paced upload.
    enum class MessageKind { Header = 0, Payload = 1, PayloadEnd = 2 };

    /// Game-time seconds after the last packet, for all earlier packets to arrive.
    static constexpr double WaitForAllPreviousMessagesToArriveDuration = 0.5;
    /// Game-time seconds between two data packets.
    static constexpr double SmallPauseBetweenMessagesDuration = 0.03;

    using MessageCallback = std::function<void(const protocol::TavoCommandMessage&)>;
    using LinkCheck = std::function<bool()>;

    /// Subscribes to the reader one frame later; bytes notified before that are not received.
    /// `isConnected` says whether the link is still up (always, when empty): the upload's waits
    /// end once it is down, instead of waiting for confirmations that can no longer come.
    TavoMessageBroker(TrainWriter trainWriter, TrainReader trainReader, MessageCallback onMessageReceived,
                      LinkCheck isConnected = {});
    ~TavoMessageBroker();
    TavoMessageBroker(const TavoMessageBroker&) = delete;
    TavoMessageBroker& operator=(const TavoMessageBroker&) = delete;

    /// Raised for every frame that parses, in the order received.
    common::Event<const protocol::TavoCommandMessage&> MessageReceived;

    /// Queues the message and writes the queue at once, with response when the message asks for it.
    void WriteMessage(std::shared_ptr<const protocol::ITavoMessage> message);
    void WriteMessage(const protocol::TavoCommandMessage& message);

    /// Empties the send and receive queues.
    void Clear();

    /// The paced upload as a task for the caller to start: the first and last packets written
    /// with response and awaited, the others without, 0.03 s apart. Reports progress i / count
    /// after packet i; `onEndWritten` runs right after the last packet was handed to the writer,
    /// before the pause that follows it. A stop request ends it with
    /// `common::OperationCanceledError` at the next check, without `onFinish`. The task holds
    /// the broker weakly: once the broker is gone it ends at its next step, writing nothing more.
    engine::Task SendScheduledTavoMessages(std::vector<protocol::TavoAudioChunkMessage> messages,
                                           std::function<void()> onStart, std::function<void(float)> onProgress,
                                           std::function<void()> onFinish, std::stop_token cancellationToken,
                                           std::function<void()> onEndWritten = {});

    static MessageKind DetermineMessageKind(int messageIndex, int messagesLength);

private:
    using Weak = common::WeakSelf<TavoMessageBroker>::Weak;

    static engine::Task RunScheduledUpload(Weak broker, std::vector<protocol::TavoAudioChunkMessage> messages,
                                           std::function<void()> onStart, std::function<void(float)> onProgress,
                                           std::function<void()> onFinish, std::stop_token cancellationToken,
                                           std::function<void()> onEndWritten);
    /// The broker while it lives and its link is up; null (after the warning) otherwise.
    static TavoMessageBroker* StillSending(const Weak& broker);

    void Write();
    void RawMessageRecieved(const common::Bytes& bytes);
    /// Cuts one frame out of the receive queue and publishes it, or logs it and drops its start
    /// byte; false when the queue holds no complete frame.
    bool ParseAndPublishMessageIfReady();
    void Publish(const protocol::TavoCommandMessage& message, const common::Bytes& frame);
    void PutBytesBackInTheQueue(const std::vector<std::uint8_t>& bytes);
    bool LinkLost() const { return _isConnected && !_isConnected(); }

    template <typename T>
    static void ClearConcurrentQueue(ConcurrentQueue<T>& queue);
    template <typename T>
    static common::Optional<T> Dequeue(ConcurrentQueue<T>& queue);
    template <typename T>
    static common::Optional<T> Peek(const ConcurrentQueue<T>& queue);

    ConcurrentQueue<std::shared_ptr<const protocol::ITavoMessage>> _txQueue;
    ConcurrentQueue<std::uint8_t> _rxQueue;
    TrainWriter _trainWriter;
    TrainReader _trainReader;
    LinkCheck _isConnected;
    /// Lets a late subscription or notification, the rest of a notification a subscriber ended
    /// the broker in, and a paced upload find out that the broker is gone.
    common::WeakSelf<TavoMessageBroker> _self{this};
};

TOYTRAIN_ENUM_NAMES(TavoMessageBroker::MessageKind, "MessageKind");

}  // namespace toytrain::link
