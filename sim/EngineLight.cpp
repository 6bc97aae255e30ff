/*
 * Keeps the light's byte, pattern name and end time in step with each other through every change.
 */
#include "sim/EngineLight.h"

namespace toytrain::sim {

void EngineLight::Set(std::uint8_t byte)
{
    _byte = byte;
    _pattern = byte == 0 ? "Off" : "Steady";
    _endsAt = Never;
}

void EngineLight::Apply(const ActionStep& step, double now)
{
    switch (step.LightAction()) {
    case ActionStep::Light::Keep: return;
    case ActionStep::Light::Off: Set(0); return;
    case ActionStep::Light::Mystery:
        Set(step.LightByte());
        _pattern = "MysteryValue";
        return;
    case ActionStep::Light::Pattern: break;
    }
    _byte = step.LightByte();
    _pattern = ActionStep::PatternName(step.PatternNumber());
    _endsAt = now + step.LightSeconds();
    _endsDark = step.PatternEndsDark();
}

void EngineLight::EndPattern()
{
    // `Set` also puts the end time back to `Never`; otherwise the ended pattern would stay due.
    Set(_endsDark ? 0 : _byte);
}

}  // namespace toytrain::sim
