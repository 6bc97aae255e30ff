#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace toytrain::app {

/// How much memory a process holds in RAM now and has held at most, as the kernel tells in its
/// status (`VmRSS`, `VmHWM`).
struct ProcessMemory {
    std::int64_t residentKb = 0;
    std::int64_t peakKb = 0;

    /// From the text of `/proc/<pid>/status`; nothing when either figure is missing or unreadable.
    static std::optional<ProcessMemory> FromStatus(std::string_view status);
    /// This process's; nothing where the system keeps no such status.
    static std::optional<ProcessMemory> OfThisProcess();

    static double Megabytes(std::int64_t kb) { return static_cast<double>(kb) / 1024.0; }
};

}  // namespace toytrain::app
