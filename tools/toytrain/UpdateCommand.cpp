/*
 * Runs the content update against a simulated engine and reports each step. `RunUpdate` picks the
 * asset folder, connects a train, and lets `TrainUpdateRunner` work through the update table while
 * a listener collects a line per step. The lines are held back until the outcome is known: they go
 * to the output stream on success, and to standard error with the logged problems when the update
 * reports a failure.
 */
#include "tools/toytrain/UpdateCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/FolderAssetReader.h"
#include "tools/toytrain/Arguments.h"
#include "platform/Services.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/ShippedAssets.h"
#include "tools/toytrain/SimulatedLink.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/update/TrainUpdateRunner.h"
#include "toytrain/update/TrainUpdateTable.h"

namespace toytrain::tool {

namespace {
using update::TrainUpdateRunner;
using update::TrainUpdateStep;

constexpr const char* Usage = "usage: toytrain update [--assets <folder>]";
/// Simulated seconds the whole update may take at most.
constexpr double UpdateLimitSeconds = 600.0;

std::string AssetFolder(std::span<const std::string> arguments)
{
    if (arguments.empty()) return ShippedAssets().string();
    if (arguments.size() != 2 || arguments[0] != "--assets") throw UsageError(Usage);
    std::error_code error;
    // The overload taking an error code returns false when the path cannot be examined, so that
    // case also ends as a usage error and not as a filesystem exception.
    if (!std::filesystem::is_directory(arguments[1], error)) throw UsageError("no asset folder " + Quoted(arguments[1]));
    return arguments[1];
}

std::string StepLine(const TrainUpdateStep& step)
{
    const char* kind = step.kind == TrainUpdateStep::Kind::ProgramRequest ? "program"
                       : step.kind == TrainUpdateStep::Kind::Silence      ? "silence"
                                                                         : "file";
    return fmt::format("{0} {1}: {2} bytes, {3}{4}, {5:.3f} s", kind, step.name, step.bytes, step.outcome,
                       step.detail.empty() ? "" : " (" + step.detail + ")", step.seconds);
}

void RunUpdate(std::span<const std::string> arguments, std::ostream& out)
{
    // Resolved before the world is built, so a wrong argument fails without starting a simulation.
    const std::string folder = AssetFolder(arguments);
    SimulatedLink world;
    const auto engine = world.Radio().AddEngine();
    // The engine refuses data packets that come faster than the broker's pace.
    engine->faults.minimumPacketGapSeconds = link::TavoMessageBroker::SmallPauseBetweenMessagesDuration;
    std::vector<std::string> problems;
    const LogSinkGuard sink([&problems](common::LogLevel level, const std::string& text) {
        if (level != common::LogLevel::Info) problems.push_back(ToString(level) + ": " + text);
    });
    const auto train = world.ConnectTrain();
    // The folder has to be in place before the runner starts below.
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(folder));

    std::string lines;
    TrainUpdateRunner::Listener listener;
    // Refers to the local `lines`, which therefore has to outlive the run.
    listener.stepEnded = [&lines](const TrainUpdateStep& step) { lines += StepLine(step) + '\n'; };
    // Shared with the callback, which holds its own reference, so the place for the result stays
    // valid however long the task keeps the callback. The optional inside stays empty until a
    // result is delivered.
    auto result = std::make_shared<std::optional<TrainUpdateRunner::Result>>();
    if (!world.RunToEnd(engine::Deliver<TrainUpdateRunner::Result>(
                            TrainUpdateRunner::Run(train, update::TrainUpdateTable::Updates(), listener),
                            [result](auto ended) { *result = ended; }),
                        UpdateLimitSeconds)) {
        throw std::runtime_error("the update did not end");
    }
    // Ending in time and delivering a result are separate things: `RunToEnd` reports only the
    // first, so the optional is checked before it is read.
    if (!*result) throw std::runtime_error("the update ended without a result");
    const auto& ended = **result;
    lines += fmt::format("update: {0} files, {1} bytes, {2:.3f} s of link time\n", ended.files, ended.bytes,
                         ended.linkSeconds);
    if (!ended.succeeded) {
        // A failed command prints nothing on standard output; the lines show where it stopped.
        std::cerr << lines;
        for (const auto& problem : problems) std::cerr << problem << '\n';
        throw std::runtime_error("the update failed at " + ended.failure);
    }
    out << lines;
}
}  // namespace

Command UpdateCommand() { return {"update", {"update [--assets <folder>]"}, &RunUpdate}; }

}  // namespace toytrain::tool
