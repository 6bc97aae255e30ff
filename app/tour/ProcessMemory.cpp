/*
 * Reads a process's current and peak resident memory from the kernel's status text. OfThisProcess
 * loads the text and passes it to FromStatus, which finds each figure with its own scan from the
 * top.
 */
#include "app/tour/ProcessMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace toytrain::app {

namespace {

/// The number of kB on the line `<key>:   <n> kB`, or nothing.
std::optional<std::int64_t> Kilobytes(std::string_view status, std::string_view key)
{
    for (std::size_t start = 0; start < status.size();) {
        // A last line without a newline makes find return npos; the clamp ends it at the text's
        // end, and start then passes the size and stops the loop.
        const std::size_t end = std::min(status.find('\n', start), status.size());
        std::string_view line = status.substr(start, end - start);
        start = end + 1;
        // The size test keeps the index in range, and the colon test rejects a longer key that
        // merely begins with this one.
        if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ':') continue;
        line.remove_prefix(key.size() + 1);
        // from_chars skips no leading blanks, so they go first: "VmRSS:", a tab and "5120 kB"
        // leave "5120 kB", which gives 5120 and the unit "kB".
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        std::int64_t value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || value < 0) return std::nullopt;
        std::string_view unit(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
        unit.remove_prefix(std::min(unit.find_first_not_of(" \t"), unit.size()));
        if (unit != "kB") return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProcessMemory> ProcessMemory::FromStatus(std::string_view status)
{
    const auto resident = Kilobytes(status, "VmRSS");
    const auto peak = Kilobytes(status, "VmHWM");
    if (!resident || !peak) return std::nullopt;
    return ProcessMemory{*resident, *peak};
}

std::optional<ProcessMemory> ProcessMemory::OfThisProcess()
{
    std::ifstream file("/proc/self/status");
    if (!file) return std::nullopt;
    const std::string status{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return FromStatus(status);
}

}  // namespace toytrain::app
