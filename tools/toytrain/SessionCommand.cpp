#include "tools/toytrain/SessionCommand.h"

#include <iostream>
#include <stdexcept>

#include "tools/toytrain/LinkSession.h"

namespace toytrain::tool {

namespace {
void RunSession(std::span<const std::string> arguments, std::ostream& out)
{
    if (!arguments.empty()) throw UsageError("usage: toytrain session");
    const auto result = LinkSession::Run();
    if (!result.everyStepSucceeded) {
        // A failed command prints nothing on standard output; the transcript shows where it stopped.
        std::cerr << result.transcript;
        throw std::runtime_error("the session failed");
    }
    out << result.transcript;
}
}  // namespace

Command SessionCommand() { return {"session", {"session"}, &RunSession}; }

}  // namespace toytrain::tool
