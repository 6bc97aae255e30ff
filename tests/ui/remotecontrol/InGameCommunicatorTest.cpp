/*
 * Checks what the communicator sends to a simulated engine, when it sends it, and what it makes of
 * the engine's keys and tags. Requests go into a queue that sends batches in order, one per frame,
 * and waits where a sound change needs an answer; the tests read the order and timing from the
 * writes the engine recorded. Speed changes may overtake such a wait, and a newer one can replace
 * an older one still waiting. In the other direction, key and tag events are journaled and passed
 * on to a test lever, whose position decides what a reverse tag means.
 */
#include "ui/remotecontrol/InGameCommunicator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "engine/AppTasks.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "ui/navigation/TavoConnectivity.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "ui/remotecontrol/IDraggableLever.h"

using namespace toytrain;
using namespace toytrain::remotecontrol;
using common::ConnectionState;
using common::LogCapture;
using common::LogLevel;
using navigation::TavoConnectivity;
using link::TavoManager;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;
using sim::SimulatedTrainEngine;

namespace {
/// A lever that simply takes the state it is given.
class TestLever : public engine::Component, public IDraggableLever {
public:
    void SetState(LeverState state) override { _state = state; }
    // Jumps straight to the target, so CurrentState() is right at once and no test has to wait for
    // an animation.
    void AnimateToState(LeverState state, float) override { _state = state; }
    LeverState CurrentState() const override { return _state; }
    bool Interactable() const override { return true; }

private:
    LeverState _state = LeverState::Neutral;
};

constexpr const char* PlayScreen = "InGameScreen";
constexpr const char* CommunicatorOnlyScreen = "CommunicatorOnly";

/// The play screen with its connectivity, communicator and lever, connected to a simulated
/// engine. As the play screen does, the communicator hears the train once it is connected, and
/// the tag and key events move the lever.
class InGameCommunicatorTest : public ::testing::Test {
protected:
    InGameCommunicatorTest()
    {
        platform::Services::SetBle(radio);
        TavoManager::Instance()->Wake();
        // The tests search the captured log for particular messages, so the level is fixed here
        // instead of being left to a default.
        common::Log::SetMinimumLevel(LogLevel::Info);
        engine::SceneManager::RegisterScene(PlayScreen, [this](engine::Scene& scene) {
            auto* connectivity = scene.Add<TavoConnectivity>();
            communicator = scene.Add<InGameCommunicator>();
            lever = scene.Add<TestLever>();
            connectivity->ConnectionStateChanged.Add(this, [this](TavoConnectivity*, ConnectionState state) {
                if (state != ConnectionState::Connected) return;
                auto& received = TavoManager::ConnectedTrain().Get()->MessageReceived;
                // Removing before adding keeps a single subscription when Connected is reported
                // again; with two, one key press would raise two events.
                received.Remove(communicator, &InGameCommunicator::OnMessageReceived);
                received.Add(communicator, &InGameCommunicator::OnMessageReceived);
            });
            Journal();
        });
        // This screen has neither connectivity nor lever, so a test that uses it connects the
        // train itself and lever stays null.
        engine::SceneManager::RegisterScene(CommunicatorOnlyScreen, [this](engine::Scene& scene) {
            communicator = scene.Add<InGameCommunicator>();
            Journal();
        });
    }

    // Collects the events and moves the lever as the play screen would, so that a second reverse
    // tag starts from where the first one left it. It needs communicator to be set. The lever is
    // checked on each event because one screen has none and one test destroys it.
    void Journal()
    {
        communicator->OnTrainKeyPressedEvent().Add(this, [this](LeverState state) {
            keyEvents.push_back(state);
            if (lever) lever->SetState(state);
        });
        communicator->OnTrainTagChangeEvent().Add(this, [this](LeverState state) {
            tagEvents.push_back(state);
            if (lever) lever->SetState(state);
        });
    }

    /// Opens the play screen and waits until the train is connected and its probe has ended.
    void OpenConnectedPlayScreen()
    {
        engine::SceneManager::LoadScene(PlayScreen);
        ASSERT_NO_THROW(train = link::testing::EngineConnection::AwaitConnected(harness));
        ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
        // Drops what connecting and probing logged, so later log checks see only what the test
        // caused.
        log.Clear();
    }

    /// The commands of that kind the engine received, in order.
    std::vector<sim::ReceivedWrite> WritesOf(TavoMessageIdentifier id) const
    {
        // The result is a copy of the matching writes so far; it does not grow as the engine
        // receives more.
        std::vector<sim::ReceivedWrite> found;
        for (const auto& write : engine->ReceivedWrites()) {
            // More than three bytes are required, so the identifier at index 2 exists and
            // PayloadOf() gets a valid range.
            if (write.kind == sim::ReceivedWrite::Kind::Command && write.bytes.size() > 3 &&
                write.bytes[2] == static_cast<std::uint8_t>(id)) {
                found.push_back(write);
            }
        }
        return found;
    }

    // The count is a total since the engine was created, not a number of new writes, so a test
    // with earlier writes adds those to it.
    bool RunUntilWritten(TavoMessageIdentifier id, std::size_t count, double timeoutSeconds)
    {
        return harness.RunUntil([&] { return WritesOf(id).size() >= count; }, timeoutSeconds);
    }

    // Cuts off the three leading bytes, of which the third is the identifier, and the last byte. A
    // write of five bytes thus has a payload of one. It needs at least four bytes, which
    // WritesOf() ensures.
    static common::Bytes PayloadOf(const sim::ReceivedWrite& write)
    {
        return common::Bytes(write.bytes.begin() + 3, write.bytes.end() - 1);
    }

    engine::testing::Harness harness;
    LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    // Created from radio, so it has to stay declared after it.
    std::shared_ptr<SimulatedTrainEngine> engine = radio->AddEngine();
    std::shared_ptr<link::Train> train;
    InGameCommunicator* communicator = nullptr;
    TestLever* lever = nullptr;
    std::vector<LeverState> keyEvents;
    std::vector<LeverState> tagEvents;
};
}  // namespace

TEST_F(InGameCommunicatorTest, SpeedChangesMadeWhileASoundChangeWaitsForItsAnswerGoOutAtOnceInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(sim::EngineFaults&)> fault;
    };
    // The first case ends the wait with a late answer, the second with the timeout; speed changes
    // must get through at once in both.
    const std::vector<Case> cases{
        {"the engine answers 3 s late", [](sim::EngineFaults& faults) { faults.answerDelaySeconds = 3.0; }},
        {"the engine does not answer",
         [](sim::EngineFaults& faults) {
             faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundRequest)};
         }},
    };
    OpenConnectedPlayScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->faults = {};
        c.fault(engine->faults);
        // The engine keeps its writes from the first case, so the second one counts from here.
        const auto speedsBefore = WritesOf(TavoMessageIdentifier::RemoteControl).size();
        const auto soundsBefore = WritesOf(TavoMessageIdentifier::ChangeSoundRequest).size();
        log.Clear();
        communicator->ChangeSoundOnTrain(TavoCommandMessage::SoundTarget::Horn, TavoCommandMessage::SoundSkin::Skin2);
        // Queued behind the sound change, this light shows later that ordinary batches do keep
        // waiting.
        communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);
        ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::ChangeSoundRequest, soundsBefore + 1, 0.2));
        // The moment the sound request reached the engine; the delays below are measured from it.
        const double requestedAt = WritesOf(TavoMessageIdentifier::ChangeSoundRequest).back().realTime;
        communicator->SendSpeedToTrain(LeverState::Forward1);
        // The frame lets Forward1 go out on its own before the next speeds are queued.
        harness.RunFrames(1);
        // Two within one frame: only the newer goes.
        communicator->SendSpeedToTrain(LeverState::Forward2);
        communicator->SendSpeedToTrain(LeverState::Backward3);
        harness.RunFrames(1);
        communicator->SendSpeedToTrain(LeverState::Neutral);
        ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::RemoteControl, speedsBefore + 3, 0.2));

        // Four speeds were requested and three arrive, because Backward3 replaced Forward2 before
        // a frame could send it.
        const auto speeds = WritesOf(TavoMessageIdentifier::RemoteControl);
        ASSERT_EQ(speeds.size(), speedsBefore + 3);
        std::vector<common::Bytes> sent;
        for (auto speed = speeds.begin() + static_cast<std::ptrdiff_t>(speedsBefore); speed != speeds.end(); ++speed) {
            sent.push_back(PayloadOf(*speed));
            EXPECT_LT(speed->realTime - requestedAt, 0.1) << "ahead of the wait for the answer";
        }
        // Forward1 is sent as 0x02, Backward3 as 0x16 and Neutral as 0x00. Forward2 would have
        // been 0x04 and must not appear.
        EXPECT_EQ(sent, (std::vector<common::Bytes>{{0x02}, {0x16}, {0x00}}));
        EXPECT_EQ(engine->Speed(), 0);
        EXPECT_TRUE(log.Contains("Dropped 1 MessageBatches of type RemoteControl with 1 messages"));
        // In the second case the engine already holds light writes from the first, so the last one
        // only has to be older than this sound request.
        EXPECT_TRUE(WritesOf(TavoMessageIdentifier::SetLightColor).empty() ||
                    WritesOf(TavoMessageIdentifier::SetLightColor).back().realTime < requestedAt)
            << "the light still waits behind the sound change";
        // Eleven seconds cover both the answer after 3 s and the ten-second limit on an answer
        // that never comes.
        ASSERT_TRUE(harness.RunUntil([&] { return engine->Light() == static_cast<std::uint8_t>(TavoCommandMessage::LightState::Red); },
                                     11.0));
        EXPECT_GE(WritesOf(TavoMessageIdentifier::SetLightColor).back().realTime - requestedAt, 3.0);
        EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(241));
        engine->faults = {};
        // Turns the light off again; if it stayed red, the wait for red in the next case would be
        // met before its light was sent.
        communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Off);
        harness.RunFor(0.5);
    }
}

TEST_F(InGameCommunicatorTest, APauseAfterAnUploadHoldsSpeedChangesBackButNotAStopAndSendsTheLatestWhenItEnds)
{
    OpenConnectedPlayScreen();
    std::vector<bool> holding;
    communicator->HoldingBackSpeedChangesChanged().Add(this, [&](bool held) { holding.push_back(held); });
    // Taken before the pause is requested, so the measured time cannot come out shorter than the
    // pause.
    const double start = engine::Time::realtimeAsDouble();
    communicator->DelayFollowingMessagesBy(3.0f);
    // The pause travels through the queue like other batches and needs a frame to take effect.
    harness.RunFrames(2);
    ASSERT_TRUE(communicator->IsHoldingBackSpeedChanges());

    communicator->SendSpeedToTrain(LeverState::Forward2);
    harness.RunFor(0.5);
    EXPECT_TRUE(WritesOf(TavoMessageIdentifier::RemoteControl).empty()) << "a speed change waits";
    // A stop is let through during the pause and also discards the waiting Forward2, which would
    // otherwise set the train moving again when the pause ends.
    communicator->SendSpeedToTrain(LeverState::Neutral);
    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::RemoteControl, 1, 0.1)) << "a stop does not";
    EXPECT_EQ(PayloadOf(WritesOf(TavoMessageIdentifier::RemoteControl)[0]), common::Bytes{0x00});
    EXPECT_TRUE(log.Contains("Dropped 1 MessageBatches of type RemoteControl with 1 messages"));
    communicator->SendSpeedToTrain(LeverState::Forward1);
    // The two speeds fall in different frames this time. During a pause the newer one still
    // replaces the older, as neither can be sent yet.
    harness.RunFrames(1);
    communicator->SendSpeedToTrain(LeverState::Forward3);
    harness.RunFor(0.5);
    // About a second into the three-second pause, the stop is still the only speed the engine has
    // received.
    EXPECT_EQ(WritesOf(TavoMessageIdentifier::RemoteControl).size(), 1u);
    EXPECT_TRUE(communicator->IsHoldingBackSpeedChanges());

    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::RemoteControl, 2, 3.0));
    const auto speeds = WritesOf(TavoMessageIdentifier::RemoteControl);
    // Forward3 is sent as 0x06; the Forward1 it replaced would have been 0x02.
    EXPECT_EQ(PayloadOf(speeds[1]), common::Bytes{0x06}) << "the latest position";
    EXPECT_GE(speeds[1].realTime - start, 3.0);
    EXPECT_LT(speeds[1].realTime - start, 3.1);
    // Half a second more shows that the replaced Forward1 does not follow late.
    harness.RunFor(0.5);
    EXPECT_EQ(WritesOf(TavoMessageIdentifier::RemoteControl).size(), 2u);
    EXPECT_EQ(engine->Speed(), 6);
    EXPECT_FALSE(communicator->IsHoldingBackSpeedChanges());
    // The event is raised when the state changes and not for each held speed: once at the start of
    // the pause and once at its end.
    EXPECT_EQ(holding, (std::vector<bool>{true, false}));
}

TEST_F(InGameCommunicatorTest, AnUploadsPauseOfNoLengthHoldsNothingBack)
{
    OpenConnectedPlayScreen();
    std::vector<bool> holding;
    communicator->HoldingBackSpeedChangesChanged().Add(this, [&](bool held) { holding.push_back(held); });
    // A pause can come out slightly negative. It has to count as no pause at all, so not even a
    // brief true and false may be reported.
    communicator->DelayFollowingMessagesBy(-0.01f);
    communicator->SendSpeedToTrain(LeverState::Forward2);
    EXPECT_TRUE(RunUntilWritten(TavoMessageIdentifier::RemoteControl, 1, 0.1));
    EXPECT_TRUE(holding.empty());
}

TEST_F(InGameCommunicatorTest, ASoundChangeTheEngineNeverAnswersHoldsTheNextBatchForTenSeconds)
{
    OpenConnectedPlayScreen();
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundRequest)};
    communicator->ChangeSoundOnTrain(TavoCommandMessage::SoundTarget::Horn, TavoCommandMessage::SoundSkin::Skin3);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);

    // The limit lies above ten seconds so that the exact length of the wait can be checked below.
    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::SetLightColor, 1, 12.0));
    const double held = WritesOf(TavoMessageIdentifier::SetLightColor)[0].realTime -
                        WritesOf(TavoMessageIdentifier::ChangeSoundRequest)[0].realTime;
    // Measured between the two writes at the engine, the wait ends by its own limit of ten
    // seconds, and the light follows within a tenth of a second.
    EXPECT_GE(held, 10.0);
    EXPECT_LT(held, 10.1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Aborted Train.WaitForResponse for ChangeSoundResponse"));
}

TEST_F(InGameCommunicatorTest, ABatchWaitingForAnAnswerEndsItsWaitWhenItsTrainDisconnects)
{
    // Without a connectivity component on this screen, the test decides for itself when the train
    // connects again.
    engine::SceneManager::LoadScene(CommunicatorOnlyScreen);
    ASSERT_NO_THROW(link::testing::EngineConnection::Connect(harness));
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundRequest)};
    communicator->ChangeSoundOnTrain(TavoCommandMessage::SoundTarget::Horn, TavoCommandMessage::SoundSkin::Skin3);
    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::ChangeSoundRequest, 1, 1.0));
    const double requestedAt = engine::Time::realtimeAsDouble();

    engine->DropLink();
    // The manager has to notice the loss before it is asked to connect again.
    ASSERT_TRUE(harness.RunUntil([] { return !TavoManager::IsTrainConnected(); }, 1.0));
    TavoManager::Instance()->ConnectToTrain();
    ASSERT_NO_THROW(link::testing::EngineConnection::AwaitConnected(harness));
    // Guards the meaning of the test: under five seconds have passed, so the ten-second limit
    // cannot be what ended the wait.
    ASSERT_LT(engine::Time::realtimeAsDouble() - requestedAt, 5.0);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);
    // Getting the light within a tenth of a second shows that the queue is free again and not
    // still held by the old train's sound change.
    EXPECT_TRUE(RunUntilWritten(TavoMessageIdentifier::SetLightColor, 1, 0.1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Aborted Train.WaitForResponse for ChangeSoundResponse because train is not connected anymore"));
}

TEST_F(InGameCommunicatorTest, BatchesOfDifferentKindsAreAllSentInOrderOnePerFrame)
{
    OpenConnectedPlayScreen();
    // Connecting and probing have written to the engine already; the comparison starts after those
    // writes.
    const auto before = engine->ReceivedWrites().size();
    communicator->SendSpeedToTrain(LeverState::Forward2);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Blue);
    // Both speeds must go out here because the light lies between them. Two speeds queued directly
    // after each other in one frame collapse to the newer one.
    communicator->SendSpeedToTrain(LeverState::Neutral);
    communicator->PlaySoundByIdOnTrain(TavoCommandMessage::SoundID::PowerOn);
    communicator->PlayRecordedSoundOnTrain();
    communicator->RequestFirmwareVersion();
    // Six batches at one per frame fit into eight frames.
    harness.RunFrames(8);

    std::vector<common::Bytes> commands;
    std::vector<double> times;
    const auto& writes = engine->ReceivedWrites();
    for (auto write = writes.begin() + static_cast<std::ptrdiff_t>(before); write != writes.end(); ++write) {
        // Keeps the identifier and the payload and cuts the two bytes before them and the one
        // after, so Forward2 reads as {1, 0x04}.
        commands.push_back(common::Bytes(write->bytes.begin() + 2, write->bytes.end() - 1));
        times.push_back(write->gameTime);
    }
    EXPECT_EQ(commands, (std::vector<common::Bytes>{{1, 0x04}, {2, 106}, {1, 0x00}, {10, 15}, {3, 1}, {84, 0}}));
    // Game time stands still within a frame, so strictly rising times mean that no two batches
    // shared one.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << "one batch per frame";
    EXPECT_EQ(engine->Light(), 106);
}

TEST_F(InGameCommunicatorTest, OfTwoPausesQueuedTogetherOnlyTheSecondIsApplied)
{
    OpenConnectedPlayScreen();
    const double start = engine::Time::realtimeAsDouble();
    communicator->DelayFollowingMessagesBy(1.0f);
    // The later pause replaces the first instead of adding to it: the light is held for 3 s, where
    // a sum would give 4 s.
    communicator->DelayFollowingMessagesBy(3.0f);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);

    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::SetLightColor, 1, 5.0));
    const double held = WritesOf(TavoMessageIdentifier::SetLightColor)[0].realTime - start;
    EXPECT_GE(held, 3.0);
    // The upper limit of 3.2 s is what rules out the two pauses running one after the other.
    EXPECT_LT(held, 3.2);
    EXPECT_TRUE(log.Contains("Delaying for 3 seconds"));
    EXPECT_FALSE(log.Contains("Delaying for 1 seconds"));
}

TEST_F(InGameCommunicatorTest, TheStationSoundChangeWaitsForItsAnswerBeforeTheNextBatch)
{
    OpenConnectedPlayScreen();
    // The delayed answer makes the wait visible: the light may reach the engine no sooner than
    // half a second after the request.
    engine->faults.answerDelaySeconds = 0.5;
    communicator->ChangeStationSoundOnTrain(TavoCommandMessage::StationSoundId::StationBerlin);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);

    ASSERT_TRUE(RunUntilWritten(TavoMessageIdentifier::SetLightColor, 1, 2.0));
    const auto stations = WritesOf(TavoMessageIdentifier::ChangeSoundRequest);
    ASSERT_EQ(stations.size(), 1u);
    // The station sound uses the same request identifier as the other sound changes; the first
    // payload byte selects what is changed and the second the sound it gets.
    EXPECT_EQ(PayloadOf(stations[0]), (common::Bytes{6, 241}));
    EXPECT_GE(WritesOf(TavoMessageIdentifier::SetLightColor)[0].realTime - stations[0].realTime, 0.5);
    EXPECT_EQ(engine->SoundChoice(6), std::optional<std::uint8_t>(241));
}

TEST_F(InGameCommunicatorTest, AChangeOfAllSoundsStoresTheProgramsOfTheAccessoriesTheEngineHas)
{
    OpenConnectedPlayScreen();
    communicator->ChangeAllSoundsOnTrain(TavoCommandMessage::SoundSkin::Skin2);
    // The choice for 57 serves as the sign that the change has gone through; the stored programs
    // are counted only after it.
    ASSERT_TRUE(harness.RunUntil([&] { return engine->SoundChoice(57).has_value(); }, 3.0));
    EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(241));
    // The factory engine has the first two bundles: the depot's wash and workshop and the blaze tunnel.
    EXPECT_EQ(WritesOf(TavoMessageIdentifier::StorePortalActionRequest).size(), 3u * 6u);
    // Checks the selection from both sides: a program is there under 78, and none under 81.
    EXPECT_NE(engine->StoredProgram(78, 0), nullptr);
    EXPECT_EQ(engine->StoredProgram(81, 0), nullptr);
}

TEST_F(InGameCommunicatorTest, RequestsMadeWhileNoEngineIsConnectedAreDropped)
{
    engine::SceneManager::LoadScene(CommunicatorOnlyScreen);
    harness.RunFrames(1);
    communicator->SendSpeedToTrain(LeverState::Forward4);
    communicator->SendLightStateToTrain(TavoCommandMessage::LightState::Red);
    communicator->ChangeAllSoundsOnTrain(TavoCommandMessage::SoundSkin::Skin2);
    // The change of all sounds depends on which accessories the train has, so without a train it
    // must not even be queued.
    EXPECT_FALSE(log.Contains("Enqueue MessageBatch: ChangeSoundRequest")) << "no train to filter the accessories by";
    // Gives the queue a frame with no train, in which the waiting speed and light have to be
    // discarded rather than kept.
    harness.RunFrames(1);

    ASSERT_NO_THROW(link::testing::EngineConnection::Connect(harness));
    // Two seconds leave room for a kept request to come out after connecting; none may.
    harness.RunFor(2.0);
    EXPECT_TRUE(WritesOf(TavoMessageIdentifier::RemoteControl).empty());
    EXPECT_TRUE(WritesOf(TavoMessageIdentifier::SetLightColor).empty());
    EXPECT_FALSE(log.Contains("Sending MessageBatch"));
}

TEST_F(InGameCommunicatorTest, TheEnginesKeysSetTheLeverWhateverItShows)
{
    OpenConnectedPlayScreen();
    using Key = SimulatedTrainEngine::Key;
    // Each key is paired with the position it must raise, or with nothing for a key that the lever
    // ignores.
    const std::vector<std::pair<Key, std::optional<LeverState>>> keys{
        {Key::StopKey, LeverState::Neutral},
        {Key::ForwardKey, LeverState::Forward4},
        {Key::BackwardKey, LeverState::Backward4},
        {Key::PowerOff, std::nullopt},
    };
    for (const auto& [key, expected] : keys) {
        // Backward2 is none of the expected positions, so each result has to come from the key and
        // not from where the lever stood.
        lever->SetState(LeverState::Backward2);
        keyEvents.clear();
        engine->PressKey(key);
        harness.RunFrames(3);
        EXPECT_EQ(keyEvents, expected ? std::vector<LeverState>{*expected} : std::vector<LeverState>{})
            << static_cast<int>(key);
    }
    // Keys and tags are reported through separate events, so key presses must leave the tag
    // journal empty.
    EXPECT_TRUE(tagEvents.empty());
}

TEST_F(InGameCommunicatorTest, TagsStopOrReverseTheLever)
{
    OpenConnectedPlayScreen();
    using Tag = SimulatedTrainEngine::TagChange;
    struct Case {
        Tag tag;
        LeverState lever;
        std::optional<LeverState> raised;
    };
    // A reverse tag looks only at the lever's direction and raises the fourth step of the opposite
    // one, so Forward1 becomes Backward4; at Neutral it raises Neutral. Station and stop tags
    // raise Neutral, and the last three rows raise nothing.
    const std::vector<Case> cases{
        {Tag::ReverseTag, LeverState::Neutral, LeverState::Neutral},
        {Tag::ReverseTag, LeverState::Forward1, LeverState::Backward4},
        {Tag::ReverseTag, LeverState::Backward3, LeverState::Forward4},
        {Tag::StationTag, LeverState::Forward2, LeverState::Neutral},
        {Tag::StopTag, LeverState::Backward1, LeverState::Neutral},
        {Tag::CrashTag, LeverState::Forward2, std::nullopt},
        {Tag::RepairTag, LeverState::Forward2, std::nullopt},
        {Tag::None, LeverState::Forward2, std::nullopt},
    };
    for (const auto& c : cases) {
        // The event of the previous case has moved the lever, so its position is set anew each
        // time.
        lever->SetState(c.lever);
        tagEvents.clear();
        engine->PassTag(c.tag);
        // Past the reverse lock, so that each case stands alone.
        harness.RunFor(1.1);
        EXPECT_EQ(tagEvents, c.raised ? std::vector<LeverState>{*c.raised} : std::vector<LeverState>{})
            << static_cast<int>(c.tag) << " with the lever at " << ToString(c.lever);
    }
}

TEST_F(InGameCommunicatorTest, AReverseTagWithinASecondOfTheLastIsIgnored)
{
    OpenConnectedPlayScreen();
    lever->SetState(LeverState::Forward1);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    ASSERT_TRUE(harness.RunUntil([&] { return !tagEvents.empty(); }, 0.5));
    // The time of the first accepted reversal, from which the lock's second is counted below.
    const double first = engine::Time::timeAsDouble();

    harness.RunFor(0.5);
    // About half a second after the first, this tag falls within the lock. Without the lock it
    // would turn the lever from Backward4 to Forward4.
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.2);
    EXPECT_EQ(tagEvents, std::vector<LeverState>{LeverState::Backward4});
    EXPECT_EQ(lever->CurrentState(), LeverState::Backward4);

    // Runs on until 1.2 s after the first reversal. About 0.7 s have gone by, so roughly half a
    // second is left and the limit of one second is enough.
    harness.RunUntil([&] { return engine::Time::timeAsDouble() - first >= 1.2; }, 1.0);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.2);
    // The third tag starts from Backward4, where the first one put the lever, and so gives
    // Forward4.
    EXPECT_EQ(tagEvents, (std::vector<LeverState>{LeverState::Backward4, LeverState::Forward4}));
}

TEST_F(InGameCommunicatorTest, WithoutALeverAReverseTagIsIgnoredAndTakesNoLock)
{
    OpenConnectedPlayScreen();
    // Fetched before the lever is destroyed, because the scene is needed later to add a new one.
    auto* scene = lever->GetScene();
    lever->Destroy();
    // The journal's handlers check this pointer, so it must not go on pointing at the destroyed
    // lever.
    lever = nullptr;
    harness.RunFrames(1);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.2);
    EXPECT_TRUE(tagEvents.empty());

    lever = scene->Add<TestLever>();
    lever->SetState(LeverState::Forward3);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    // This tag comes about 0.2 s after the ignored one. If that one had taken the one-second lock,
    // no event would be raised here; instead Forward3 turns into Backward4.
    harness.RunFor(0.2);
    EXPECT_EQ(tagEvents, std::vector<LeverState>{LeverState::Backward4});
}

TEST_F(InGameCommunicatorTest, ACommunicatorThatEndsDuringTheReverseLockLeavesNothingBehind)
{
    OpenConnectedPlayScreen();
    lever->SetState(LeverState::Forward1);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    ASSERT_TRUE(harness.RunUntil([&] { return !tagEvents.empty(); }, 0.5));
    // Counted while the lock is still running, so its task is included in the number.
    const auto appWideTasks = engine::AsyncManager::Instance()->Runner().RunningCount();

    engine::SceneManager::UnloadScene(PlayScreen);
    harness.RunFrames(1);
    // One task fewer after a single frame means that the lock ended with its communicator and did
    // not wait out the rest of its second.
    EXPECT_EQ(engine::AsyncManager::Instance()->Runner().RunningCount(), appWideTasks - 1);
    // Runs past the time at which the lock would have ended, so that anything still holding on to
    // the destroyed communicator would act within the test.
    harness.RunFor(1.5);
}
