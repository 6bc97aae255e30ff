/*
 * Drives a simulated engine round a loop for a set simulated time and gathers an account of what
 * happened. `Run` first connects and stores the programs, then restarts its clock and subscribes
 * to the engine's events, so setup does not count as part of the ride. During the ride, events
 * fill the result's lines, counters and sets, while the condition polled by `RunUntil` also acts
 * as the driver that restarts a standing engine. The totals are read from the engine once the
 * subscription is gone.
 */
#include "tools/toytrain/TrackRide.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "common/EnumNames.h"
#include "engine/Time.h"
#include "sim/EngineCatalogue.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/SimulatedLink.h"
#include "toytrain/link/MessageEntryExecutor.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::tool {

namespace {
using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using SoundTarget = TavoCommandMessage::SoundTarget;
using Direction = sim::SimulatedTrainEngine::Direction;

/// Simulated seconds the programs may take to be stored.
constexpr double StoreLimitSeconds = 60.0;

/// The six store requests of every accessory (the targets after `AllSoundTargets`), a wait for
/// their confirmation, then the skin for all targets: what the app sends to give a sound set to
/// every accessory.
std::vector<TavoCommandMessage> StoreRequests(TavoCommandMessage::SoundSkin skin)
{
    std::vector<TavoCommandMessage> entries;
    for (const auto& [target, name] : common::EnumEntries<SoundTarget>()) {
        // Compares the numeric values, so the enum's numbering decides which targets get programs:
        // those up to and including `AllSoundTargets` are left out.
        if (static_cast<int>(target) <= static_cast<int>(SoundTarget::AllSoundTargets)) continue;
        const auto requests = TavoMessageBuilder::CreatePortalActionRequests(target, skin);
        entries.insert(entries.end(), requests.begin(), requests.end());
    }
    entries.push_back(
        TavoCommandMessage().WithWaitForResponse(protocol::TavoMessageIdentifier::StorePortalActionResponse));
    const auto change = TavoMessageBuilder::CreateChangeSoundRequestMessages(SoundTarget::AllSoundTargets, skin);
    entries.insert(entries.end(), change.begin(), change.end());
    return entries;
}

std::string Line(const sim::EngineEvent& event, double since)
{
    // A program's steps and end stand under the tag that started it.
    const char* indent = event.kind == sim::EngineEvent::Kind::TagPassed ? "" : "  ";
    // Times are relative to `since`: an event at 12.5 s with `since` at 10 s is stamped 2.500,
    // padded to nine characters so the lines align.
    return fmt::format("{0:9.3f}  {1}{2}", event.time - since, indent, event.Describe());
}

void Check(const TrackRide::Options& options)
{
    if (options.speed < 1 || options.speed > 8) throw std::invalid_argument("the speed is 1 to 8");
    // Written as a negated range so that NaN is rejected too; testing for values below 0 or above
    // the maximum would let it through.
    if (!(options.seconds >= 0 && options.seconds <= TrackRide::MaximumSeconds))
        throw std::invalid_argument(fmt::format("a ride lasts 0 to {0} s", TrackRide::MaximumSeconds));
}
}  // namespace

TrackRide::Result TrackRide::Run(const Options& options, const Observer& observer)
{
    Check(options);
    const auto began = std::chrono::steady_clock::now();
    SimulatedLink world;
    sim::SimulatedTrainEngine::Options engineOptions;
    engineOptions.contentBundles = {1, 2, 3, 4, 5};
    engineOptions.track = options.track ? *options.track : sim::Track::DefaultLayout();
    const auto engine = world.Radio().AddEngine(engineOptions);
    Result result;
    // `now` captures this by reference, so the assignment after the programs are stored moves its
    // zero point. Log lines from connecting and storing are stamped from the world's start, later
    // ones from the start of the ride.
    double start = engine::Time::timeAsDouble();
    const auto now = [&start] { return engine::Time::timeAsDouble() - start; };
    // The ride's account has the warnings and errors of the link, not its information.
    const LogSinkGuard sink([&](common::LogLevel level, const std::string& text) {
        if (level != common::LogLevel::Info) result.lines.push_back(fmt::format("{0:9.3f}  {1}: {2}", now(), ToString(level), text));
    });
    const auto train = world.ConnectTrain();
    if (!world.RunToEnd(engine::Discard(link::MessageEntryExecutor::Run(train, StoreRequests(options.skin))),
                        StoreLimitSeconds))
        throw std::runtime_error("the programs were not stored");

    result.storedPrograms = engine->Programs().size();
    result.trackMetres = engine->TrackLayout()->Length();
    result.trackTags = engine->TrackLayout()->Tags().size();
    for (const auto& tag : engine->TrackLayout()->Tags())
        if (sim::EngineCatalogue::IsTrackTag(tag.code)) ++result.trackTagsOnLoop;
    start = engine::Time::timeAsDouble();
    const double loopAtStart = engine->LoopMetres();
    // Subscribing only now keeps events from the setup out of the counters. The handler refers to
    // locals of this function, and the address of `result` is the key by which it is removed
    // again.
    engine->Happened.Add(&result, [&](const sim::EngineEvent& event) {
        result.lines.push_back(Line(event, start));
        if (event.kind == sim::EngineEvent::Kind::TagPassed) ++result.tagsPassed;
        if (event.kind == sim::EngineEvent::Kind::StepStarted) ++result.stepsRun;
        // Step 0 marks a program's start. The set keeps each pair of tag and status once, so a
        // program run on three laps adds one entry here, while `stepsRun` grows with each step.
        if (event.kind == sim::EngineEvent::Kind::StepStarted && event.step == 0)
            result.programsRun.insert({event.tag, event.status});
        // A plain tag starts no program: one running now was running when the tag passed.
        if (event.kind == sim::EngineEvent::Kind::TagPassed && sim::EngineCatalogue::IsTrackTag(event.tag) &&
            !engine->RunningProgram())
            result.trackTagsActedOn.insert(event.tag);
        if (observer) observer(*engine, event);
    });
    // Used for the first start and for each restart. The cast to the speed enum relies on `Check`
    // having limited the speed to 1 to 8.
    const auto drive = [&](Direction direction, const char* how) {
        train->ExecuteMessage(TavoMessageBuilder::CreateRemoteControlMessage(
            direction == Direction::Backward ? TavoCommandMessage::RemoteControlDirection::Backward
                                             : TavoCommandMessage::RemoteControlDirection::Forward,
            static_cast<TavoCommandMessage::RemoteControlSpeed>(options.speed)));
        result.lines.push_back(fmt::format("{0:9.3f}  {1} {2} at speed {3}", now(), how, ToString(direction), options.speed));
    };
    drive(options.backward ? Direction::Backward : Direction::Forward, "drive");
    std::optional<double> standingSince;
    world.RunUntil(
        [&] {
            // Zero speed alone is not enough, since a running program may hold the engine still
            // and must be left to finish.
            const bool standing = engine->Speed() == 0 && !engine->RunningProgram();
            if (!standing) {
                standingSince.reset();
            } else if (!standingSince) {
                // Remembers when the standstill began; any movement or program clears it. An
                // engine that stops at 40.0 s is driven on in the first check at or after 42.0 s.
                standingSince = now();
            } else if (now() - *standingSince >= StandSeconds) {
                // Uses the engine's present direction, not the option's, so a ride that has turned
                // round continues that way.
                drive(engine->CurrentDirection(), "drive on");
                standingSince.reset();
            }
            return now() >= options.seconds;
        },
        options.seconds + 1.0);
    // This condition normally ends the ride; the limit passed to `RunUntil`, one second longer, is
    // a backstop.
    engine->Happened.Remove(&result);

    result.simulatedSeconds = now();
    result.metres = engine->Odometer();
    result.loopMetres = engine->LoopMetres() - loopAtStart;
    // The sign only tells the direction, so it is dropped: -12.5 m on a 5 m loop is 2.5 laps.
    result.laps = std::abs(result.loopMetres) / result.trackMetres;
    result.engineState = engine->Describe();
    // Counted from the top of `Run`, so it includes connecting and storing the programs.
    result.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace toytrain::tool
