// toytrain: the train protocol from a shell. Every command prints its results on standard output;
// any failure prints "error: <text>" on standard error, nothing on standard output, and exits 1.

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/Command.h"
#include "tools/toytrain/DecodeCommand.h"
#include "tools/toytrain/FramesCommand.h"
#include "tools/toytrain/PacketsCommand.h"
#include "tools/toytrain/ParseCommand.h"
#include "tools/toytrain/ReceiveCommand.h"
#include "tools/toytrain/RecordCommand.h"
#include "tools/toytrain/SessionCommand.h"
#include "tools/toytrain/SimulatedLink.h"
#include "tools/toytrain/TrackCommand.h"
#include "tools/toytrain/UpdateCommand.h"

namespace {
using toytrain::tool::Command;
using toytrain::tool::Quoted;
using toytrain::tool::UsageError;

// Builds the commands afresh on each call. Their order here is the order of their lines in the
// help, and Run takes the first one whose name matches.
std::vector<Command> Commands()
{
    return {toytrain::tool::DecodeCommand(),
            toytrain::tool::FramesCommand(), toytrain::tool::PacketsCommand(), toytrain::tool::ParseCommand(),
            toytrain::tool::ReceiveCommand(), toytrain::tool::RecordCommand(),
            toytrain::tool::SessionCommand(), toytrain::tool::TrackCommand(), toytrain::tool::UpdateCommand()};
}

// Puts the program's name before each usage line a command carries, so the wording of a command's
// usage is kept with the command and not here.
void PrintHelp(const std::vector<Command>& commands, std::ostream& out)
{
    out << "Usage:\n";
    for (const auto& command : commands) {
        for (const auto& line : command.usage) out << "  toytrain " << line << '\n';
    }
    // The command names in this line repeat LinkCommands in TakeCaptureOptions; the two have to
    // change together.
    out << "  toytrain <session | receive | update | record | track> ... --capture <btsnoop file> [--capture-voice]\n"
        << "  toytrain --help\n"
        << "\nNames are the enumeration names of the train protocol (e.g. Skin2, CascadeTunnel);\n"
        << "hexadecimal strings have no separators and either case.\n"
        << "--capture writes the link's GATT writes and notifications as a btsnoop file, sound uploads'\n"
        << "data packets zeroed unless --capture-voice is given.\n";
}

/// Removes `--capture <file>` and `--capture-voice` from a link command's arguments and asks the
/// link's world for the log.
std::vector<std::string> TakeCaptureOptions(const Command& command, std::vector<std::string> arguments)
{
    static constexpr std::string_view LinkCommands[] = {"session", "receive", "update", "record", "track"};
    std::optional<toytrain::tool::SimulatedLink::Capture> capture;
    bool keepVoice = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--capture") {
            // An empty file name is refused like a missing one, so a capture that is set has a
            // name.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) throw UsageError("--capture needs a file");
            // Stepping past the value keeps it out of `rest` and out of the option checks:
            // `--capture --capture-voice` names a file "--capture-voice". When the option is
            // repeated, the last file counts.
            capture = toytrain::tool::SimulatedLink::Capture{arguments[++i]};
        } else if (arguments[i] == "--capture-voice") {
            keepVoice = true;
        } else {
            rest.push_back(arguments[i]);
        }
    }
    const bool linkCommand = std::find(std::begin(LinkCommands), std::end(LinkCommands), command.name) != std::end(LinkCommands);
    // The checks wait until the whole list is read, so the two options may stand anywhere after
    // the command name and in either order.
    if ((capture || keepVoice) && !linkCommand) {
        throw UsageError(Quoted(std::string(command.name)) + " opens no link to capture");
    }
    if (keepVoice && !capture) throw UsageError("--capture-voice needs --capture <file>");
    if (capture) capture->keepVoice = keepVoice;
    // This is reached without `--capture` too and then hands over an empty optional. It has to
    // come before the command runs, which is why Run calls this function first.
    toytrain::tool::SimulatedLink::CaptureTo(capture);
    return rest;
}

void Run(const std::vector<std::string>& arguments, std::ostream& out)
{
    const auto commands = Commands();
    // Has to come before the first look at arguments[0], which does not exist in an empty list.
    if (arguments.empty()) throw UsageError("missing command; see 'toytrain --help'");
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        PrintHelp(commands, out);
        return;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == arguments[0]; });
    if (command == commands.end()) {
        throw UsageError("unknown command " + Quoted(arguments[0]) + "; see 'toytrain --help'");
    }
    // The parentheses copy a range; braces would make a vector of two iterators. The range starts
    // after the command name, so `--capture` placed before the name is looked up as a command and
    // refused.
    const auto rest = TakeCaptureOptions(*command, std::vector(arguments.begin() + 1, arguments.end()));
    command->run(rest, out);
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Collects the output until Run has returned, so a command that throws halfway leaves nothing
    // on standard output.
    std::ostringstream out;
    try {
        Run(arguments, out);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    std::cout << out.str();
    return 0;
}
