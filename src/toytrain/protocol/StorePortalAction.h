#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/EnumNames.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// A portal action program: the steps the engine runs at an accessory tag, each packed into
/// six bytes [sound, conditions + misc, light pattern, colour + brightness, engine mode,
/// motion duration].
class StorePortalAction {
public:
    using SoundID = TavoCommandMessage::SoundID;
    using Step = std::array<std::uint8_t, 6>;

    /// When the engine moves on to the next step (flags, low nibble of byte 1).
    enum class NextStepCondition : std::uint8_t { SoundEnd = 1, LightEnd = 2, MotionEnd = 4 };

    /// Flags, high nibble of byte 1.
    enum class MiscFunction : std::uint8_t {
        None = 0, KeepLoopingSound = 32, SetEngineStatusToBroken = 64, SetEngineStatusToSlow = 128,
    };

    /// High nibble the pattern; the low nibble 0xC of regular values is replaced by the light
    /// duration. `NoChange`, `Off` and `MysteryValue` are sent unchanged.
    enum class LightPattern : std::uint8_t {
        SlowBlink = 28, Blink = 44, QuickBlink = 60, Flash = 76, Irregular = 92,
        ShortFadeInOut = 108, FadeInOut = 124, LongFadeInOut = 140, ShortFadeOut = 156,
        FadeOut = 172, ShortFadeIn = 188, FadeIn = 204, SteadyOn = 220, Pulsate = 236,
        NoChange = 0, Off = 15, MysteryValue = 1,
    };

    /// High nibble the colour; the low nibble 0xC is replaced by the brightness.
    enum class LightColor : std::uint8_t {
        Black = 12, Yellow = 28, Orange = 44, Red = 60, Pink = 76, Purple = 92, Blue = 108,
        Turquoise = 124, BrightGreen = 140, DarkGreen = 156, White = 172,
    };

    /// `Forward` and `Backward` carry the direction in the high nibble and get the speed in the
    /// low nibble; the other values are sent unchanged.
    enum class EngineMode : std::uint8_t {
        Forward = 12, Backward = 28, NoChange = 0, Off = 15,
        BrokenForward = 32, BrokenBackward = 48, Washing = 64,
    };

    // Valid ranges of the step arguments; the encoder does not enforce them.
    static constexpr std::uint8_t LIGHT_DURATION_MIN = 0;
    static constexpr std::uint8_t LIGHT_DURATION_MAX = 15;
    static constexpr std::uint8_t LIGHT_BRIGHTNESS_MIN = 0;
    static constexpr std::uint8_t LIGHT_BRIGHTNESS_MAX = 10;
    static constexpr std::uint8_t SPEED_MIN = 1;
    static constexpr std::uint8_t SPEED_MAX = 8;

    StorePortalAction() = default;

    /// Encodes one step and appends it; returns this program so that steps can be chained.
    StorePortalAction& AddStep(SoundID soundID, NextStepCondition conditions, LightPattern lightPattern,
                               std::uint8_t lightDuration, LightColor lightColor,
                               std::uint8_t lightBrightness, EngineMode engineMode, std::uint8_t speed,
                               std::uint8_t motionDuration, MiscFunction additionalFunction);

    /// The encoded steps in insertion order.
    const std::vector<Step>& Steps() const { return _steps; }

    static bool IsSpecial(LightPattern lightPattern);
    static bool IsSpecial(EngineMode engineMode);
    static bool IsInRange(std::uint8_t value, std::uint8_t min, std::uint8_t max);
    /// (high AND 0xF0) + low: a low value above 15 carries into the high nibble.
    static std::uint8_t Combine(std::uint8_t high, std::uint8_t low);

private:
    std::vector<Step> _steps;
};

constexpr StorePortalAction::NextStepCondition operator|(StorePortalAction::NextStepCondition a,
                                                         StorePortalAction::NextStepCondition b)
{
    return static_cast<StorePortalAction::NextStepCondition>(static_cast<std::uint8_t>(a) |
                                                             static_cast<std::uint8_t>(b));
}

TOYTRAIN_ENUM_NAMES(StorePortalAction::NextStepCondition, "NextStepCondition");
TOYTRAIN_ENUM_NAMES(StorePortalAction::MiscFunction, "MiscFunction");
TOYTRAIN_ENUM_NAMES(StorePortalAction::LightPattern, "LightPattern");
TOYTRAIN_ENUM_NAMES(StorePortalAction::LightColor, "LightColor");
TOYTRAIN_ENUM_NAMES(StorePortalAction::EngineMode, "EngineMode");

}  // namespace toytrain::protocol
