/*
 * Works out when a program's current step is over and moves on to the next.
 */
#include "sim/ProgramRunner.h"

#include <algorithm>

#include "common/Errors.h"

namespace toytrain::sim {

ProgramRunner::ProgramRunner(std::uint8_t tag, std::uint8_t status, const std::vector<ActionStep::Bytes>& steps,
                             const EngineSound& sound, double now)
    : _tag(tag), _status(status), _startedAt(now), _passesAtStart(sound.EndedPasses())
{
    if (steps.empty()) throw common::ArgumentError("A program to run needs at least one step.");
    _steps.reserve(steps.size());
    for (const auto& bytes : steps) _steps.emplace_back(bytes);
}

double ProgramRunner::NextStepAt(const EngineSound& sound) const
{
    const ActionStep& step = CurrentStep();
    // The latest condition decides: a step begun at 10 that waits for 2 s of light and 3 s of
    // motion is over at 13.
    double at = _startedAt;
    if (step.WaitsFor(ActionStep::LightEnd)) at = std::max(at, _startedAt + step.LightSeconds());
    if (step.WaitsFor(ActionStep::MotionEnd)) at = std::max(at, _startedAt + step.MotionSeconds());
    const bool soundEnded = !sound.Playing() || sound.EndedPasses() > _passesAtStart;
    if (step.WaitsFor(ActionStep::SoundEnd) && !soundEnded) at = std::max(at, sound.PassEndsAt());
    return at;
}

bool ProgramRunner::Advance(const EngineSound& sound, double now)
{
    if (_index + 1 >= _steps.size()) return false;
    ++_index;
    _startedAt = now;
    // A new snapshot makes the step wait for a pass that ends after its own start, not for one
    // already counted.
    _passesAtStart = sound.EndedPasses();
    return true;
}

}  // namespace toytrain::sim
