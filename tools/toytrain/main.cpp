// toytrain: the train protocol from a shell. Every command prints its results on standard output;
// any failure prints "error: <text>" on standard error, nothing on standard output, and exits 1.

#include <algorithm>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/toytrain/Arguments.h"
#include "tools/toytrain/Command.h"
#include "tools/toytrain/FramesCommand.h"
#include "tools/toytrain/PacketsCommand.h"
#include "tools/toytrain/ParseCommand.h"
#include "tools/toytrain/ReceiveCommand.h"
#include "tools/toytrain/RecordCommand.h"
#include "tools/toytrain/SessionCommand.h"
#include "tools/toytrain/TrackCommand.h"
#include "tools/toytrain/UpdateCommand.h"

namespace {
using toytrain::tool::Command;
using toytrain::tool::Quoted;
using toytrain::tool::UsageError;

// The order here is the order of the usage lines in the help. A new command must be added to this
// list, since both the help and the lookup in Run work from it.
std::vector<Command> Commands()
{
    return {toytrain::tool::FramesCommand(), toytrain::tool::PacketsCommand(), toytrain::tool::ParseCommand(),
            toytrain::tool::ReceiveCommand(), toytrain::tool::RecordCommand(),
            toytrain::tool::SessionCommand(), toytrain::tool::TrackCommand(), toytrain::tool::UpdateCommand()};
}

void PrintHelp(const std::vector<Command>& commands, std::ostream& out)
{
    out << "Usage:\n";
    for (const auto& command : commands) {
        // A command may have several usage lines, one per form of its arguments; each gets the
        // program name in front, so the commands store their usage without it.
        for (const auto& line : command.usage) out << "  toytrain " << line << '\n';
    }
    out << "  toytrain --help\n"
        << "\nNames are the enumeration names of the train protocol (e.g. Skin2, CascadeTunnel);\n"
        << "hexadecimal strings have no separators and either case.\n";
}

void Run(const std::vector<std::string>& arguments, std::ostream& out)
{
    const auto commands = Commands();
    // This check comes first because the lines below read arguments[0].
    if (arguments.empty()) throw UsageError("missing command; see 'toytrain --help'");
    // The help words are tested before the lookup, so a command named "help" could never be
    // reached.
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        PrintHelp(commands, out);
        return;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == arguments[0]; });
    if (command == commands.end()) {
        throw UsageError("unknown command " + Quoted(arguments[0]) + "; see 'toytrain --help'");
    }
    // The command gets the words after its own name as a view into the arguments, without a copy.
    // With nothing after the name the span is empty, and the command itself has to decide whether
    // that is an error.
    command->run(std::span(arguments).subspan(1), out);
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Commands write into this buffer, which is copied to standard output only after Run returns.
    // When a command throws halfway, its partial output is dropped with the buffer; the price is
    // that a long command shows nothing until it has ended.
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
