/*
 * Moves messages between a train and its Bluetooth writer and reader. Outgoing messages pass
 * through a queue that `Write` drains at once; incoming bytes collect in a second queue, from
 * which frames are cut until what is left is too short for one. Upload packets bypass the send
 * queue: a coroutine writes them straight to the writer and paces itself by pauses and
 * confirmations. Subscribers and callbacks can end the broker, so deferred steps reach it through
 * a weak handle and look it up again after each wait.
 */
#include "toytrain/link/TavoMessageBroker.h"

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/WaitThen.h"
#include "toytrain/protocol/TavoMessageParser.h"

namespace toytrain::link {

using common::Log;
using protocol::TavoCommandMessage;
using protocol::TavoMessageParser;

namespace {
// Cancellation is polled, so it takes effect where this is called. A default-constructed token
// never asks for a stop.
void ThrowIfCancelled(const std::stop_token& token)
{
    if (token.stop_requested()) throw common::OperationCanceledError();
}

void WarnUploadAborted() { Log::Warning("Aborted sending audio because train is not connected anymore"); }
}  // namespace

std::span<const common::EnumName<TavoMessageBroker::MessageKind>> NameTable(TavoMessageBroker::MessageKind)
{
    using E = TavoMessageBroker::MessageKind;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Header),
        TOYTRAIN_NAMED(Payload),
        TOYTRAIN_NAMED(PayloadEnd),
    };
    return entries;
}

TavoMessageBroker::TavoMessageBroker(TrainWriter trainWriter, TrainReader trainReader,
                                     MessageCallback onMessageReceived, LinkCheck isConnected)
    : _trainWriter(std::move(trainWriter)), _trainReader(std::move(trainReader)), _isConnected(std::move(isConnected))
{
    if (onMessageReceived) MessageReceived.Add(this, std::move(onMessageReceived));
    // The broker is looked up twice: it may end before the next frame comes, or between the
    // subscription and a later notification.
    engine::AppTasks::Start(engine::WaitThen(engine::NextFrame{}, [broker = _self.Get()] {
        auto* self = broker.Lock();
        if (!self) return;
        self->_trainReader.Subscribe([broker](const common::Bytes& bytes) {
            if (auto* receiver = broker.Lock()) receiver->RawMessageRecieved(bytes);
        });
    }));
}

TavoMessageBroker::~TavoMessageBroker() { _self.End(); }

void TavoMessageBroker::WriteMessage(std::shared_ptr<const protocol::ITavoMessage> message)
{
    // Refused here because `Write` uses the queued message without a null test.
    if (!message) throw common::ArgumentError("Cannot write a null message.");
    _txQueue.Enqueue(std::move(message));
    Write();
}

void TavoMessageBroker::WriteMessage(const TavoCommandMessage& message)
{
    // Copied, since the queue shares ownership of its entries while the caller keeps its own
    // object.
    WriteMessage(std::make_shared<TavoCommandMessage>(message));
}

void TavoMessageBroker::Clear()
{
    // A half-received frame goes as well. A running upload is not touched, as its packets are not
    // in these queues.
    ClearConcurrentQueue(_txQueue);
    ClearConcurrentQueue(_rxQueue);
}

void TavoMessageBroker::Write()
{
    // A message leaves the queue before it is written: should the writer throw, that one is lost
    // and the rest wait for the next call.
    while (!_txQueue.IsEmpty()) {
        // Another caller may have emptied the queue since the test.
        const auto message = Dequeue(_txQueue);
        if (!message.IsPresent()) continue;
        const auto bytes = message.Get()->RawBytes();
        Log::Info("Sending to Train: {0}", bytes);
        if (message.Get()->SendWithResponseFromBluetoothLayer()) {
            _trainWriter.Write(bytes);
        } else {
            _trainWriter.WriteWithoutResponse(bytes);
        }
    }
}

void TavoMessageBroker::RawMessageRecieved(const common::Bytes& bytes)
{
    // A notification need not hold a whole frame: an incomplete tail stays queued until more bytes
    // arrive.
    for (const auto byte : bytes) _rxQueue.Enqueue(byte);
    // Publish every complete frame now: one left queued would wait for a notification that may
    // never come, and its waiter with it. A subscriber may end this broker (by dropping the last
    // reference to its train) while a frame is published; then the rest is not looked at.
    const auto alive = _self.Get();
    // The broker's life is tested first, because the other two conditions read its members.
    while (!alive.Expired() && !_rxQueue.IsEmpty() && ParseAndPublishMessageIfReady()) {
    }
}

bool TavoMessageBroker::ParseAndPublishMessageIfReady()
{
    // Resynchronise on a start byte, but only once a whole minimal frame could be queued.
    while (_rxQueue.Count() >= TavoMessageParser::MinimumFrameLength &&
           Peek(_rxQueue).Get() != TavoCommandMessage::Start) {
        Dequeue(_rxQueue);
    }
    // A lone byte has no length byte after it yet.
    if (_rxQueue.Count() < 2) return false;

    // While fewer bytes than a minimal frame are queued, the loop above has skipped nothing, so
    // this byte may be something other than a start byte.
    const std::uint8_t start = Dequeue(_rxQueue).Get();
    const std::uint8_t length = Dequeue(_rxQueue).Get();
    const std::size_t need = TavoMessageParser::BytesAfterLength(length);
    // Say 6 bytes are needed and 4 are queued: the two taken go back in front, and the next
    // notification starts again from the same place.
    if (_rxQueue.Count() < need) {
        PutBytesBackInTheQueue({start, length});
        return false;
    }

    common::Bytes frame{start, length};
    for (std::size_t i = 0; i < need; ++i) frame.push_back(Dequeue(_rxQueue).Get());
    TavoCommandMessage message;
    try {
        message = TavoMessageParser::GetMessageFromRawBytes(frame);
    } catch (const std::exception& error) {
        Log::Error("{0}", error.what());
        // Only the start byte is known to be wrong: a stray 170 would otherwise take the next byte
        // for a length and swallow the real frames behind it.
        PutBytesBackInTheQueue({frame.begin() + 1, frame.end()});
        // True although nothing was published: the queue is one byte shorter, so the caller's loop
        // tries again from the next byte and still comes to an end.
        return true;
    }
    // A subscriber may end the broker in here, so nothing after it may use a member; `message` and
    // `frame` are locals.
    Publish(message, frame);
    return true;
}

void TavoMessageBroker::Publish(const TavoCommandMessage& message, const common::Bytes& frame)
{
    // The frame was whole: a subscriber's error drops it, and reception goes on after it.
    try {
        MessageReceived.Invoke(message);
    } catch (const std::exception& error) {
        Log::Error("{0}", error.what());
    } catch (...) {
        Log::Error("Unknown error while receiving {0}", frame);
    }
}

void TavoMessageBroker::PutBytesBackInTheQueue(const std::vector<std::uint8_t>& bytes)
{
    // The queue grows at its end only, so putting bytes in front means rebuilding it: {170, 3} put
    // back before {5, 6} gives {170, 3, 5, 6}.
    const auto rest = _rxQueue.ToVector();
    ClearConcurrentQueue(_rxQueue);
    for (const auto byte : bytes) _rxQueue.Enqueue(byte);
    for (const auto byte : rest) _rxQueue.Enqueue(byte);
}

TavoMessageBroker::MessageKind TavoMessageBroker::DetermineMessageKind(int messageIndex, int messagesLength)
{
    // Tested first, so that a single packet counts as the end. Of four packets, 0 is the header, 1
    // and 2 are payload and 3 is the end.
    if (messageIndex + 1 == messagesLength) return MessageKind::PayloadEnd;
    if (messageIndex == 0) return MessageKind::Header;
    return MessageKind::Payload;
}

engine::Task TavoMessageBroker::SendScheduledTavoMessages(std::vector<protocol::TavoAudioChunkMessage> messages,
                                                          std::function<void()> onStart,
                                                          std::function<void(float)> onProgress,
                                                          std::function<void()> onFinish,
                                                          std::stop_token cancellationToken,
                                                          std::function<void()> onEndWritten)
{
    // The coroutine gets the weak handle instead of `this`, and owns its arguments, because it can
    // outlive both the broker and this call.
    return RunScheduledUpload(_self.Get(), std::move(messages), std::move(onStart), std::move(onProgress),
                              std::move(onFinish), std::move(cancellationToken), std::move(onEndWritten));
}

TavoMessageBroker* TavoMessageBroker::StillSending(const Weak& broker)
{
    // The pointer holds until the next wait or callback; after one, ask again instead of keeping
    // it.
    auto* self = broker.Lock();
    if (self && !self->LinkLost()) return self;
    WarnUploadAborted();
    return nullptr;
}

engine::Task TavoMessageBroker::RunScheduledUpload(Weak broker, std::vector<protocol::TavoAudioChunkMessage> messages,
                                                   std::function<void()> onStart,
                                                   std::function<void(float)> onProgress,
                                                   std::function<void()> onFinish, std::stop_token cancellationToken,
                                                   std::function<void()> onEndWritten)
{
    // Runs before the link is looked at. With no packets and a live link, `onFinish` follows
    // directly and `onEndWritten` is never called.
    if (onStart) onStart();
    const int count = static_cast<int>(messages.size());
    for (int i = 0; i < count; ++i) {
        auto* self = StillSending(broker);
        if (!self) co_return;
        const auto kind = DetermineMessageKind(i, count);
        const auto bytes = messages[static_cast<std::size_t>(i)].RawBytes();
        // Shared with the writer's callback, which may still run after this coroutine has been
        // stopped.
        auto confirmed = std::make_shared<bool>(false);
        if (kind == MessageKind::Payload) {
            self->_trainWriter.WriteWithoutResponse(bytes);
            co_await engine::WaitForSeconds(SmallPauseBetweenMessagesDuration);
            if (!StillSending(broker)) co_return;
        } else {
            self->_trainWriter.WriteAndListenForResponse(bytes, [confirmed](const std::string&) { *confirmed = true; });
            if (kind == MessageKind::PayloadEnd) {
                // Told before the pause, so that an answer arriving during it is known to follow
                // the end packet.
                if (onEndWritten) onEndWritten();
                co_await engine::WaitForSeconds(WaitForAllPreviousMessagesToArriveDuration);
            }
            // A confirmation that came during the pause lets this fall through at once. A lost
            // link ends the upload quietly, while a cancellation throws.
            while (!*confirmed) {
                if (!StillSending(broker)) co_return;
                ThrowIfCancelled(cancellationToken);
                co_await engine::NextFrame{};
            }
        }
        ThrowIfCancelled(cancellationToken);
        // Four packets report 0, 0.25, 0.5 and 0.75. The value never reaches 1; `onFinish` tells
        // the completion.
        if (onProgress) onProgress(static_cast<float>(i) / static_cast<float>(count));
    }
    // The link may have dropped since the last check, for instance during the closing pause;
    // `onFinish` is then left out.
    if (!StillSending(broker)) co_return;
    if (onFinish) onFinish();
}

// These templates are defined outside the header, so a use from another source file would not
// link.
template <typename T>
void TavoMessageBroker::ClearConcurrentQueue(ConcurrentQueue<T>& queue)
{
    while (queue.TryDequeue()) {
    }
}

template <typename T>
common::Optional<T> TavoMessageBroker::Dequeue(ConcurrentQueue<T>& queue)
{
    auto value = queue.TryDequeue();
    return value ? common::Optional<T>::Of(std::move(*value)) : common::Optional<T>::Empty();
}

template <typename T>
common::Optional<T> TavoMessageBroker::Peek(const ConcurrentQueue<T>& queue)
{
    auto value = queue.TryPeek();
    return value ? common::Optional<T>::Of(std::move(*value)) : common::Optional<T>::Empty();
}

}  // namespace toytrain::link
