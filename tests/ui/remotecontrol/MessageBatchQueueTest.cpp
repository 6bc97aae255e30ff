/*
 * Exercises a queue of message batches in which newer batches can replace older ones before they
 * are sent. Tests enqueue batches that carry a recognisable mark, take them out again and compare
 * the marks, the log lines and the callbacks. Replacement happens on dequeue, not on enqueue: the
 * batch at the front is compared with its neighbours, and its kind, its override flag and the
 * scope of the later batch decide. Two further calls pick a batch by kind from anywhere in the
 * queue.
 */
#include "ui/remotecontrol/MessageBatchQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Log.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;
using namespace toytrain::remotecontrol;
using common::LogCapture;
using protocol::TavoCommandMessage;
using protocol::TavoCommandMessageType;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;

namespace {
/// A batch as a test writes it: its kind, its flag, and how many marked entries it holds.
struct Batch {
    TavoMessageIdentifier id;
    // Whether later batches may replace this one while it is the head; it says nothing about
    // whether this one may replace others.
    bool allowOverride;
    // Travels as the delay of each entry, a float, and is cast back to int when read; small whole
    // numbers survive that unchanged.
    int mark;
    // Has to be at least 1 wherever the mark is read back, because the mark is taken from the
    // first entry.
    int size = 1;
};

/// Entries whose delay carries the batch's mark, so that a dequeued batch can be recognised.
std::vector<TavoCommandMessage> Marked(int mark, int size)
{
    return std::vector<TavoCommandMessage>(static_cast<std::size_t>(size),
                                           TavoMessageBuilder::CreateDelayMessage(static_cast<float>(mark)));
}

/// The marks of the batches in the order the queue gives them out.
std::vector<int> DequeueAll(MessageBatchQueue& queue)
{
    // Drains the queue until it reports nothing left. Replacement takes place during these calls,
    // so the result lists the batches that would be sent, not the ones enqueued.
    std::vector<int> marks;
    std::vector<TavoCommandMessage> messages;
    while (queue.TryDequeue(messages)) marks.push_back(static_cast<int>(messages.front().Delay()));
    return marks;
}

constexpr auto Speed = TavoMessageIdentifier::RemoteControl;
constexpr auto Light = TavoMessageIdentifier::SetLightColor;
constexpr auto Sound = TavoMessageIdentifier::ChangeSoundRequest;
}  // namespace

TEST(MessageBatchQueueTest, OnlyAdjacentBatchesOfTheHeadsKindReplaceAHeadThatAllowsIt)
{
    struct Case {
        std::string name;
        std::vector<Batch> batches;
        std::vector<int> sent;
        std::string droppedLine;
    };
    // The head's flag decides for the run behind it. With flags false, true, true, batch 1 goes
    // out alone, then 2 becomes the head and gives way to 3. With true, false, true, the refusal
    // of 2 does not matter, since 2 never becomes the head. A light batch between two speeds ends
    // the run, so all three are sent.
    const std::vector<Case> cases{
        {"three speeds", {{Speed, true, 1}, {Speed, true, 2}, {Speed, true, 3}}, {3},
         "Dropped 2 MessageBatches of type RemoteControl with 2 messages"},
        {"speed, light, speed", {{Speed, true, 1}, {Light, true, 2}, {Speed, true, 3}}, {1, 2, 3}, ""},
        {"a head that refuses", {{Speed, false, 1}, {Speed, true, 2}, {Speed, true, 3}}, {1, 3},
         "Dropped 1 MessageBatches of type RemoteControl with 1 messages"},
        {"only the head's flag counts", {{Speed, true, 1}, {Speed, false, 2}, {Speed, true, 3}}, {3},
         "Dropped 2 MessageBatches of type RemoteControl with 2 messages"},
        {"dropped entries are counted", {{Sound, true, 1, 9}, {Sound, true, 2, 2}, {Sound, true, 3, 2}}, {3},
         "Dropped 2 MessageBatches of type ChangeSoundRequest with 11 messages"},
        {"pauses", {{TavoMessageIdentifier{0}, true, 1}, {TavoMessageIdentifier{0}, true, 3}}, {3},
         "Dropped 1 MessageBatches of type 0 with 1 messages"},
    };
    for (const auto& c : cases) {
        // A fresh capture and queue for each case, so that the count of dropped lines covers this
        // case alone.
        LogCapture log;
        MessageBatchQueue queue;
        for (const auto& b : c.batches) queue.EnqueueMessageBatch(Marked(b.mark, b.size), b.id, b.allowOverride);
        EXPECT_EQ(DequeueAll(queue), c.sent) << c.name;
        // One line sums up a whole run of dropped batches, however many there were; for the sounds
        // it adds up the 9 and 2 entries of the two dropped batches to 11.
        EXPECT_EQ(log.Count("Dropped "), c.droppedLine.empty() ? 0u : 1u) << c.name;
        if (!c.droppedLine.empty()) {
            EXPECT_TRUE(log.Contains(c.droppedLine)) << c.name;
        }
    }
}

TEST(MessageBatchQueueTest, EveryEnqueueIsLoggedWithTheBatchKind)
{
    LogCapture log;
    MessageBatchQueue queue;
    // No kind is passed here, so the logged one comes from the message itself; the batch below
    // names its kind, and a value without a name is logged as its number.
    queue.EnqueueSingleMessage(TavoMessageBuilder::CreateSetLightColorMessage(TavoCommandMessage::LightState::Red), true);
    queue.EnqueueMessageBatch({TavoMessageBuilder::CreateDelayMessage(1)}, TavoMessageIdentifier{0}, true);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Enqueue MessageBatch: SetLightColor", "Enqueue MessageBatch: 0"}));
}

TEST(MessageBatchQueueTest, AMessageWithAResponseToAwaitIsFollowedByItsWait)
{
    MessageBatchQueue queue;
    const auto station = TavoMessageBuilder::CreateChangeStationSoundRequestMessage(
        TavoCommandMessage::StationSoundId::StationParis);
    // The message and its wait are stored as one batch of two entries. When the later request
    // replaces this batch, the wait goes with it, and the queue does not hold up the new request
    // for an answer to one that was never sent.
    queue.EnqueueSingleMessage(station, true, TavoMessageIdentifier::ChangeSoundResponse);
    queue.EnqueueSingleMessage(TavoMessageBuilder::CreateChangeStationSoundRequestMessage(
                                   TavoCommandMessage::StationSoundId::StationTokyo),
                               true);

    std::vector<TavoCommandMessage> messages;
    ASSERT_TRUE(queue.TryDequeue(messages));
    ASSERT_EQ(messages.size(), 1u) << "the two are of one kind: the later replaces the earlier";
    EXPECT_EQ(messages[0].Type(), TavoCommandMessageType::SendMessage);
    EXPECT_EQ(messages[0].RawBytes().at(4), 246);

    queue.EnqueueSingleMessage(station, true, TavoMessageIdentifier::ChangeSoundResponse);
    ASSERT_TRUE(queue.TryDequeue(messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].RawBytes(), station.RawBytes());
    EXPECT_EQ(messages[1].Type(), TavoCommandMessageType::WaitForResponse);
    EXPECT_EQ(messages[1].MessageId(), TavoMessageIdentifier::ChangeSoundResponse);
}

TEST(MessageBatchQueueTest, AnEmptyOrClearedQueueGivesNothing)
{
    MessageBatchQueue queue;
    // Starts filled, to show that a failed dequeue empties the output instead of leaving old
    // messages in it.
    std::vector<TavoCommandMessage> messages = Marked(1, 2);
    EXPECT_FALSE(queue.TryDequeue(messages));
    EXPECT_TRUE(messages.empty());
    queue.EnqueueMessageBatch(Marked(1, 1), Speed, true);
    queue.Clear();
    EXPECT_FALSE(queue.TryDequeue(messages));
}

TEST(MessageBatchQueueTest, AnAdjacentBatchReplacesTheHeadOnlyWhenItChangesAtLeastAsMuch)
{
    constexpr int All = MessageBatchQueue::MessageBatch::WholeKind;
    // Two scopes that need only differ from each other and from `WholeKind`.
    constexpr int Horn = 57, Station = 6;
    struct Case {
        const char* name;
        std::vector<int> scopes;
        std::vector<int> sent;  // marks = index + 1 of the batches that reach the engine
    };
    // A later batch replaces the head if it has the same scope or covers the whole kind. In the
    // last case 2 replaces 1, but 3 has another scope and ends the run, so 2 is sent. Then 3 is
    // the head and 4, which covers every target, replaces it: 2 and 4 go out.
    const Case cases[] = {
        {"two targets both go out", {Horn, Station}, {1, 2}},
        {"the same target twice: the newest", {Horn, Horn}, {2}},
        {"a change of every target replaces one target", {Horn, All}, {2}},
        {"one target does not replace every target", {All, Horn}, {1, 2}},
        {"every target twice: the newest", {All, All}, {2}},
        {"a run ends at the first that does not cover", {Horn, Horn, Station, All}, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBatchQueue queue;
        for (std::size_t i = 0; i < c.scopes.size(); ++i) {
            queue.EnqueueMessageBatch(Marked(static_cast<int>(i) + 1, 1), Sound, true, c.scopes[i]);
        }
        EXPECT_EQ(DequeueAll(queue), c.sent);
    }
}

TEST(MessageBatchQueueTest, ABatchOfAKindIsTakenOutAheadOfTheOthersWithItsKindRightBehindIt)
{
    LogCapture log;
    MessageBatchQueue queue;
    // Batches 2 and 3 are neighbours, while 5 is cut off from them by the light batch.
    for (const Batch& b : std::vector<Batch>{{Sound, true, 1}, {Speed, true, 2}, {Speed, true, 3}, {Light, true, 4},
                                             {Speed, true, 5}}) {
        queue.EnqueueMessageBatch(Marked(b.mark, b.size), b.id, b.allowOverride);
    }
    std::vector<TavoCommandMessage> messages;
    std::function<void(bool)> ended;
    // Skips the sound at the front and starts at batch 2, which 3 replaces. Batch 5 is not pulled
    // in across the light batch and needs a call of its own.
    ASSERT_TRUE(queue.TryDequeueFirstOf(Speed, messages, ended));
    EXPECT_EQ(messages.front().Delay(), 3.0f);
    EXPECT_TRUE(log.Contains("Dropped 1 MessageBatches of type RemoteControl with 1 messages"));
    ASSERT_TRUE(queue.TryDequeueFirstOf(Speed, messages, ended));
    EXPECT_EQ(messages.front().Delay(), 5.0f);
    EXPECT_FALSE(queue.TryDequeueFirstOf(Speed, messages, ended));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(queue.NextID(), std::optional<TavoMessageIdentifier>(Sound));
    // The batches of other kinds keep their places and their order.
    EXPECT_EQ(DequeueAll(queue), (std::vector<int>{1, 4}));
    EXPECT_EQ(queue.NextID(), std::nullopt);
}

TEST(MessageBatchQueueTest, TheNewestAcceptedBatchOfAKindReplacesTheOlderOnesOfItsKindAndLeavesTheNewerOnes)
{
    struct Case {
        std::string name;
        std::vector<int> speedMarks;
        bool taken;
        int sent;
        std::vector<int> left;
        std::size_t droppedLines;
    };
    // Speed batches with even marks are accepted; a light batch (mark 100) stands between the first two.
    const std::vector<Case> cases{
        {"the newest of two", {2, 4}, true, 4, {100}, 1},
        {"an older one refused", {3, 2, 5}, true, 2, {100, 5}, 1},
        {"the oldest accepted", {2, 3}, true, 2, {100, 3}, 0},
        {"none accepted", {3, 5}, false, 0, {3, 100, 5}, 0},
    };
    for (const auto& c : cases) {
        LogCapture log;
        MessageBatchQueue queue;
        for (std::size_t i = 0; i < c.speedMarks.size(); ++i) {
            queue.EnqueueMessageBatch(Marked(c.speedMarks[i], 1), Speed, true);
            if (i == 0) queue.EnqueueMessageBatch(Marked(100, 1), Light, true);
        }
        std::vector<TavoCommandMessage> messages;
        std::function<void(bool)> ended;
        const auto even = [](const std::vector<TavoCommandMessage>& batch) {
            return static_cast<int>(batch.front().Delay()) % 2 == 0;
        };
        EXPECT_EQ(queue.TryDequeueNewestOf(Speed, even, messages, ended), c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(static_cast<int>(messages.front().Delay()), c.sent) << c.name;
        }
        // Counted before the queue is drained, because `DequeueAll` can log drops of its own.
        EXPECT_EQ(log.Count("Dropped 1 MessageBatches of type RemoteControl with 1 messages"), c.droppedLines) << c.name;
        EXPECT_EQ(DequeueAll(queue), c.left) << c.name;
    }
}

TEST(MessageBatchQueue, ABatchReplacedOrClearedBeforeItWasSentIsToldSoAndTheSentOneHandsOutItsOwnCallback)
{
    // Declared before the queue, so it outlives the callbacks that hold a reference to it.
    std::vector<std::string> told;
    const auto batch = [&](int mark, int scope) {
        return MessageBatchQueue::MessageBatch{TavoMessageIdentifier::ChangeSoundRequest, true, Marked(mark, 1), scope,
                                               [&told, mark](bool answered) {
                                                   told.push_back(std::to_string(mark) + (answered ? " yes" : " no"));
                                               }};
    };
    MessageBatchQueue queue;
    queue.EnqueueMessageBatch(batch(1, 3));
    queue.EnqueueMessageBatch(batch(2, MessageBatchQueue::MessageBatch::WholeKind));
    queue.EnqueueMessageBatch(batch(3, 4));

    std::vector<TavoCommandMessage> messages;
    std::function<void(bool)> ended;
    // Batch 2 covers the whole kind and replaces 1, whose callback is called with false during
    // this very call. Batch 3 covers only scope 4, less than 2 does, so it stays in the queue.
    ASSERT_TRUE(queue.TryDequeue(messages, ended));
    EXPECT_EQ(static_cast<int>(messages.front().Delay()), 2);
    EXPECT_EQ(told, std::vector<std::string>{"1 no"}) << "replaced before it went out";
    ASSERT_TRUE(ended);
    // The queue hands over the callback of the sent batch without calling it; reporting the
    // outcome is up to whoever took the batch.
    ended(true);
    EXPECT_EQ(told, (std::vector<std::string>{"1 no", "2 yes"}));

    // Clearing tells only the batches still waiting. Batch 2 has left the queue and is not told a
    // second time.
    queue.Clear();
    EXPECT_EQ(told, (std::vector<std::string>{"1 no", "2 yes", "3 no"}));
    EXPECT_EQ(queue.Count(), 0u);
}
