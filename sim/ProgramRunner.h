#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/ActionStep.h"
#include "sim/EngineSound.h"

namespace toytrain::sim {

/// Walks one stored program step by step on the engine's game clock: it says when the current
/// step's next-step conditions all hold and moves on; the engine carries out each step.
///
/// `SoundEnd` holds once no sound plays or a pass of the sound playing has ended since the step
/// began (a looping sound goes on into the next step, which keeps it looping or lets it end);
/// `LightEnd` once the step's own light duration has passed (at once for the special patterns);
/// `MotionEnd` once its motion duration has passed. The motion itself goes on after that until
/// a later step or a command changes it.
class ProgramRunner {
public:
    /// Starts at the first of `steps` (at least one) at `now`.
    ProgramRunner(std::uint8_t tag, std::uint8_t status, const std::vector<ActionStep::Bytes>& steps,
                  const EngineSound& sound, double now);

    std::uint8_t Tag() const { return _tag; }
    /// The engine status the program was stored for.
    std::uint8_t Status() const { return _status; }
    std::size_t StepIndex() const { return _index; }
    std::size_t StepCount() const { return _steps.size(); }
    const ActionStep& CurrentStep() const { return _steps[_index]; }

    /// When the current step's conditions all hold, as far as is known now (the sound's pass end
    /// for `SoundEnd`); its start when it waits for nothing.
    double NextStepAt(const EngineSound& sound) const;
    /// Moves on to the next step at `now`; false when there is none and the program has ended.
    bool Advance(const EngineSound& sound, double now);

private:
    std::uint8_t _tag;
    std::uint8_t _status;
    std::vector<ActionStep> _steps;
    std::size_t _index = 0;
    double _startedAt;
    std::uint64_t _passesAtStart;
};

}  // namespace toytrain::sim
