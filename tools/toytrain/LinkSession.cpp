/*
 * Plays a table of named steps in order against a simulated radio and turns the course of the
 * session into a transcript. The steps are lambdas that share the locals of `Run` by reference:
 * the connect step fills `train` and starts collecting messages in `received`, where some later
 * steps look for answers while others read the engine's state. Each step lets the simulated link
 * run until its condition holds or its time limit passes. Log lines are caught by a sink, stamped
 * with simulated time and joined at the end.
 */
#include "tools/toytrain/LinkSession.h"

#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "common/Log.h"
#include "engine/Task.h"
#include "testing/link/EngineConnection.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/SimulatedLink.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/Train.h"
#include "toytrain/link/UploadOutcome.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::tool {

namespace {
using common::Log;
using link::Communicator;
using link::Train;
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using protocol::TavoMessageIdentifier;
using T = TavoCommandMessage;

// `run` returns whether the step reached its goal in time; a false result ends the session and
// puts `name` into the verdict.
struct Step {
    const char* name;
    std::function<bool()> run;
};

/// Every message the train received, for the steps to look for their answers.
struct Received {
    TavoMessageIdentifier identifier;
    common::Bytes payload;
};

/// A recording's stream as the engine accepts it: a 12-byte header and 400 bytes of sound.
common::Bytes Recording()
{
    common::Bytes stream(12 + 400);
    // The sum is cut to its low byte, so the pattern is fixed and wraps: index 36 gives 255, index
    // 37 gives 262, stored as 6.
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return stream;
}

/// Uploads a recording and, only once the engine confirmed it, the silence that follows every
/// recording; leaves the first outcome that is not `Confirmed`, else `Confirmed`.
engine::Task UploadRecordingThenSilence(std::shared_ptr<Train> train,
                                        std::shared_ptr<std::optional<link::UploadOutcome>> outcome)
{
    *outcome = co_await train->SendAudio(T::SoundID::TrainRecord, Recording(), nullptr, nullptr, nullptr, {});
    if (*outcome != link::UploadOutcome::Confirmed) co_return;
    *outcome = co_await train->SendSilence();
}

std::string Stamped(common::LogLevel level, const std::string& text)
{
    // Info lines go without a level, while other levels put their name and a colon before the
    // text. The time is padded to nine characters, so 1.5 s shows as four spaces and "1.500".
    const std::string prefix = level == common::LogLevel::Info ? "" : ToString(level) + ": ";
    return fmt::format("{0:9.3f}  {1}{2}", SimulatedLink::Now(), prefix, text);
}
}  // namespace

LinkSession::Result LinkSession::Run()
{
    SimulatedLink world;
    auto& radio = world.Radio();
    // The scan also meets devices other than the engine, one of them without a name.
    radio.AddDevice(std::string("Kettle"));
    radio.AddDevice(std::nullopt);
    radio.AddDevice(std::string("zentr 2.0"));
    const auto engine = radio.AddEngine();
    // The engine refuses data packets that come faster than the broker's pace.
    engine->faults.minimumPacketGapSeconds = link::TavoMessageBroker::SmallPauseBetweenMessagesDuration;

    std::vector<std::string> lines;
    // Declared after `lines`, so the guard is destroyed first on return and no log line can reach
    // a destroyed vector.
    const LogSinkGuard sink([&lines](common::LogLevel level, const std::string& text) {
        lines.push_back(Stamped(level, text));
    });

    std::shared_ptr<Train> train;
    std::vector<Received> received;
    int disconnections = 0;
    // Whether a successful answer with this identifier arrived since message `since`.
    const auto answered = [&received](TavoMessageIdentifier identifier, std::size_t since) {
        // Starts at `since` so that answers to earlier steps do not count: with `since` 5 and
        // seven messages, only indices 5 and 6 are looked at. A first payload byte of 0 means
        // success; an empty or failing answer is passed over and does not end the search.
        for (std::size_t i = since; i < received.size(); ++i) {
            const auto& r = received[i];
            if (r.identifier == identifier && !r.payload.empty() && r.payload[0] == 0) return true;
        }
        return false;
    };

    const std::vector<Step> steps = {
        {"initialise Bluetooth",
         [&] { return world.RunToEnd(link::BluetoothImplementation::Init(), 5.0) && link::BluetoothImplementation::IsInitialized(); }},
        {"scan and connect",
         [&] {
             Communicator::Wake();
             Communicator::TrainDisconnected().Add(&disconnections, [&disconnections] { ++disconnections; });
             Communicator::TryConnectToTrain();
             if (!world.RunUntil([] { return Communicator::ConnectedTrain().IsPresent(); },
                                 link::testing::EngineConnection::InRangeConnectsWithinSeconds)) return false;
             // Later steps dereference `train`, which is null until here; that holds only because
             // the session stops at the first failed step.
             train = Communicator::ConnectedTrain().Get();
             train->MessageReceived.Add(&received, [&received](const TavoCommandMessage& m) {
                 received.push_back({m.MessageId(), *m.Payload()});
             });
             return true;
         }},
        {"probe the accessory bundles",
         [&] { return world.RunUntil([&] { return train->Initialized(); },
                                         link::testing::EngineConnection::ProbeEndsWithinSeconds) && train->IsConnected(); }},
        {"drive forward",
         [&] {
             train->ExecuteMessage(TavoMessageBuilder::CreateRemoteControlMessage(T::RemoteControlDirection::Forward,
                                                                                  T::RemoteControlSpeed::Speed4));
             // The engine's own state is the proof here, not an answer in `received`.
             return world.RunUntil([&] { return engine->Speed() == 4; }, 1.0);
         }},
        {"stop",
         [&] {
             train->ExecuteMessage(TavoMessageBuilder::CreateRemoteControlMessage(T::RemoteControlDirection::Forward,
                                                                                  T::RemoteControlSpeed::Neutral));
             return world.RunUntil([&] { return engine->Speed() == 0; }, 1.0);
         }},
        {"set the light",
         [&] {
             train->ExecuteMessage(TavoMessageBuilder::CreateSetLightColorMessage(T::LightState::Blue));
             return world.RunUntil([&] { return engine->Light() == static_cast<std::uint8_t>(T::LightState::Blue); }, 1.0);
         }},
        {"change the sound set",
         [&] {
             // Taken before the request goes out, so that an answer arriving while the entries run
             // is counted.
             const auto since = received.size();
             auto entries = TavoMessageBuilder::CreateChangeAllSoundRequestMessages(
                 T::SoundSkin::Skin2, [&](T::SoundTarget target) { return train->HasSoundsFor(target); });
             // Both answers must have arrived by the time the entries have run, since `answered`
             // looks once and does not wait.
             return world.RunToEnd(engine::Discard(link::MessageEntryExecutor::Run(train, std::move(entries))), 30.0) &&
                    answered(TavoMessageIdentifier::StorePortalActionResponse, since) &&
                    answered(TavoMessageIdentifier::ChangeSoundResponse, since);
         }},
        {"upload a recording and then SILENCE_NUO",
         [&] {
             auto outcome = std::make_shared<std::optional<link::UploadOutcome>>();
             return world.RunToEnd(UploadRecordingThenSilence(train, outcome), 15.0) &&
                    *outcome == link::UploadOutcome::Confirmed;
         }},
        {"factory reset",
         [&] {
             const auto since = received.size();
             train->Reset();
             // Here `answered` is itself the condition waited for, for up to 2 s, unlike the
             // single look after the run in the sound set step.
             return world.RunUntil([&] { return answered(TavoMessageIdentifier::FactoryResetResponse, since); }, 2.0);
         }},
        {"disconnect",
         [&] {
             Communicator::DisconnectTrainAndShutDownBluetooth();
             // The platform's own report of the disconnection follows.
             return world.RunUntil([&] { return disconnections >= 2; }, 2.0) && !engine->IsConnected() &&
                    !train->IsConnected();
         }},
    };

    // Null means that no step has failed; it decides both the closing line and the result flag.
    const char* failed = nullptr;
    for (const auto& step : steps) {
        Log::Info("== {0}", step.name);
        if (!step.run()) {
            failed = step.name;
            Log::Error("Step '{0}' failed.", step.name);
            break;
        }
    }

    std::string transcript;
    // Joined only after the loop, so the error line of a failed step is included.
    for (const auto& line : lines) transcript += line + '\n';
    transcript += "\nSimulated engine:\n" + engine->Describe();
    transcript += failed ? fmt::format("\nSession failed at step '{0}'.\n", failed)
                         : fmt::format("\nSession complete: {0} steps succeeded in {1:.3f} simulated seconds.\n",
                                       steps.size(), SimulatedLink::Now());
    return {transcript, failed == nullptr};
}

}  // namespace toytrain::tool
