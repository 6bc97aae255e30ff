#pragma once

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace toytrain::tool {

/// A mistake in the command line; its text is printed after "error: ".
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

/// One command of the tool: its name, its usage lines (without the program name) and the
/// function that runs it with the arguments after the name. A command writes its results to
/// `out` and reports every failure by throwing; nothing written reaches standard output then.
struct Command {
    std::string_view name;
    std::vector<std::string> usage;
    void (*run)(std::span<const std::string> arguments, std::ostream& out);
};

}  // namespace toytrain::tool
