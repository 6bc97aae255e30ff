/*
 * Packs the arguments of each step into six bytes and appends them to the program in call order.
 * Most bytes hold two values, which Combine joins as a high nibble and a low part; IsSpecial picks
 * out the light patterns and engine modes that must keep their exact value.
 */
#include "toytrain/protocol/StorePortalAction.h"

#include "toytrain/protocol/WireByte.h"

namespace toytrain::protocol {

StorePortalAction& StorePortalAction::AddStep(SoundID soundID, NextStepCondition conditions,
                                              LightPattern lightPattern, std::uint8_t lightDuration,
                                              LightColor lightColor, std::uint8_t lightBrightness,
                                              EngineMode engineMode, std::uint8_t speed,
                                              std::uint8_t motionDuration,
                                              MiscFunction additionalFunction)
{
    Step step{};
    step[0] = WireByte(soundID);
    step[1] = Combine(WireByte(additionalFunction), WireByte(conditions));
    // Blink (44, 0x2C) with duration 5 gives 0x20 + 5 = 37. A special pattern such as Off (15)
    // would lose its low nibble in Combine, so it goes out whole and the duration is dropped.
    step[2] = IsSpecial(lightPattern) ? WireByte(lightPattern) : Combine(WireByte(lightPattern), lightDuration);
    step[3] = Combine(WireByte(lightColor), lightBrightness);
    // Backward (28) at speed 3 gives 16 + 3 = 19; for special modes the speed is ignored.
    step[4] = IsSpecial(engineMode) ? WireByte(engineMode) : Combine(WireByte(engineMode), speed);
    step[5] = motionDuration;
    _steps.push_back(step);
    return *this;
}

bool StorePortalAction::IsSpecial(LightPattern lightPattern)
{
    return lightPattern == LightPattern::NoChange || lightPattern == LightPattern::MysteryValue ||
           lightPattern == LightPattern::Off;
}

bool StorePortalAction::IsSpecial(EngineMode engineMode)
{
    return engineMode == EngineMode::NoChange || engineMode == EngineMode::Off ||
           engineMode == EngineMode::BrokenForward || engineMode == EngineMode::BrokenBackward ||
           engineMode == EngineMode::Washing;
}

bool StorePortalAction::IsInRange(std::uint8_t value, std::uint8_t min, std::uint8_t max)
{
    return min <= value && value <= max;
}

std::uint8_t StorePortalAction::Combine(std::uint8_t high, std::uint8_t low)
{
    return static_cast<std::uint8_t>((high & 0xF0) + low);
}

}  // namespace toytrain::protocol
