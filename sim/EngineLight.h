#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "sim/ActionStep.h"

namespace toytrain::sim {

/// The engine's light: a light state byte (colour in the high nibble, brightness 0 to 10 in the
/// low one, 0 when off) and the pattern it shows. A program's pattern runs for its duration and
/// then the light stays on steady in its colour, or goes off after a fade-out.
class EngineLight {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    std::uint8_t Byte() const { return _byte; }
    /// "Off", "Steady", "MysteryValue" or the name of the pattern running.
    const std::string& Pattern() const { return _pattern; }
    /// When the running pattern ends; `Never` when none runs.
    double PatternEndsAt() const { return _endsAt; }

    /// A light command: this state, steady.
    void Set(std::uint8_t byte);
    /// A step's light, from `now`; a step that keeps the light changes nothing.
    void Apply(const ActionStep& step, double now);
    /// At `PatternEndsAt`.
    void EndPattern();

private:
    std::uint8_t _byte = 0;
    std::string _pattern = "Off";
    double _endsAt = Never;
    bool _endsDark = false;
};

}  // namespace toytrain::sim
