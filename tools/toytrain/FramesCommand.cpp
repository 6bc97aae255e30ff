/*
 * Turns a `frames` command line into protocol entries and prints them. FrameKinds is the one table
 * behind both halves: RunFrames looks up the first argument there, checks the argument count
 * against the row's limits and calls its builder, while FramesCommand takes the help lines from
 * the same rows. A new kind therefore needs a new row and no change to either function. A
 * UsageError is thrown before any entry is printed.
 */
#include "tools/toytrain/FramesCommand.h"

#include <algorithm>
#include <limits>
#include <set>

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/Output.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::tool {

namespace {
using protocol::TavoCommandMessage;
using Builder = protocol::TavoMessageBuilder;
using Entries = std::vector<TavoCommandMessage>;
using Args = std::span<const std::string>;
using T = TavoCommandMessage;

/// One kind of frames: its name, its argument text for the usage line, how many arguments it
/// takes and the builder call.
struct FrameKind {
    std::string_view name;
    std::string_view arguments;
    // Both limits count the arguments after the kind's name. RunFrames checks them before it calls
    // `build`, so a builder may index its first minArguments arguments without a check of its own.
    std::size_t minArguments;
    std::size_t maxArguments;
    Entries (*build)(Args args);
};

constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

// Collects the targets after the skin in a set, so a repeated name counts once, and hands the
// builder a predicate that looks them up. With a skin alone the set is empty and the predicate
// answers false for every target.
Entries ChangeAll(Args args)
{
    std::set<T::SoundTarget> enabled;
    for (const auto& name : args.subspan(1)) enabled.insert(ParseName<T::SoundTarget>(name));
    return Builder::CreateChangeAllSoundRequestMessages(
        ParseName<T::SoundSkin>(args[0]), [&](T::SoundTarget target) { return enabled.contains(target); });
}

const FrameKind FrameKinds[] = {
    {"remote-control", "<Forward|Backward> <Neutral|Speed1..Speed8>", 2, 2,
     [](Args a) -> Entries {
         return {Builder::CreateRemoteControlMessage(ParseName<T::RemoteControlDirection>(a[0]),
                                                     ParseName<T::RemoteControlSpeed>(a[1]))};
     }},
    {"light", "<LightState name>", 1, 1,
     [](Args a) -> Entries { return {Builder::CreateSetLightColorMessage(ParseName<T::LightState>(a[0]))}; }},
    {"play-recorded", "<true|false>", 1, 1,
     [](Args a) -> Entries { return {Builder::CreatePlayRecordedSoundMessage(ParseBool(a[0]))}; }},
    {"play-sound", "<SoundID name>", 1, 1,
     [](Args a) -> Entries { return {Builder::CreatePlaySoundMessage(ParseName<T::SoundID>(a[0]))}; }},
    {"status-request", "", 0, 0, [](Args) -> Entries { return {Builder::CreateTrainStatusRequestMessage()}; }},
    {"firmware-request", "", 0, 0, [](Args) -> Entries { return {Builder::CreateFirmwareRequest()}; }},
    {"station-sound", "<StationSoundId name>", 1, 1,
     [](Args a) -> Entries {
         return {Builder::CreateChangeStationSoundRequestMessage(ParseName<T::StationSoundId>(a[0]))};
     }},
    {"change-sound", "<SoundTarget name> <SoundSkin name>", 2, 2,
     [](Args a) {
         return Builder::CreateChangeSoundRequestMessages(ParseName<T::SoundTarget>(a[0]), ParseName<T::SoundSkin>(a[1]));
     }},
    {"change-all", "<SoundSkin name> [<SoundTarget name>...]", 1, Unbounded, &ChangeAll},
    {"portal-actions", "<SoundTarget name> <SoundSkin name>", 2, 2,
     [](Args a) {
         return Builder::CreatePortalActionRequests(ParseName<T::SoundTarget>(a[0]), ParseName<T::SoundSkin>(a[1]));
     }},
    {"factory-reset", "", 0, 0, [](Args) -> Entries { return {Builder::CreateFactoryResetRequestMessage()}; }},
    {"tag-configure", "<TagID name> <EngineStatus name>", 2, 2,
     [](Args a) -> Entries {
         return {Builder::CreateTagConfigureRequest(ParseName<T::TagID>(a[0]), ParseName<T::EngineStatus>(a[1]))};
     }},
    {"delay", "<seconds>", 1, 1,
     [](Args a) -> Entries { return {Builder::CreateDelayMessage(ParseSeconds(a[0]))}; }},
};

std::string UsageLine(const FrameKind& kind)
{
    // Leaves out the program name, as Command::usage asks; RunFrames puts it in front for its own
    // error text.
    std::string line = "frames " + std::string(kind.name);
    if (!kind.arguments.empty()) line += " " + std::string(kind.arguments);
    return line;
}

void RunFrames(Args arguments, std::ostream& out)
{
    if (arguments.empty()) throw UsageError("missing frames kind; see 'toytrain --help'");
    const auto kind = std::find_if(std::begin(FrameKinds), std::end(FrameKinds),
                                   [&](const FrameKind& k) { return k.name == arguments[0]; });
    if (kind == std::end(FrameKinds)) {
        throw UsageError("unknown frames kind " + Quoted(arguments[0]) + "; see 'toytrain --help'");
    }
    const auto rest = arguments.subspan(1);
    // For example, `light` without a name leaves 0 arguments, below its minimum of 1, and the
    // error shows the usage line of that kind alone.
    if (rest.size() < kind->minArguments || rest.size() > kind->maxArguments) {
        throw UsageError("usage: toytrain " + UsageLine(*kind));
    }
    // The builder parses all its arguments before printing starts, so a wrong name gives an error
    // and no partial output.
    PrintEntries(out, kind->build(rest));
}
}  // namespace

Command FramesCommand()
{
    Command command{"frames", {}, &RunFrames};
    for (const auto& kind : FrameKinds) command.usage.push_back(UsageLine(kind));
    return command;
}

}  // namespace toytrain::tool
