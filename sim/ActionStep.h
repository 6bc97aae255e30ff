#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace toytrain::sim {

/// One step of a portal-action program as the engine reads its six bytes:
/// [sound, conditions + misc functions, light pattern + duration, colour + brightness,
/// motion mode + speed, motion duration].
///
/// Units: the motion duration byte counts tenths of a second (35 = 3.5 s); the light duration
/// nibble counts quarters of a second (15 = 3.75 s); the special light patterns have no duration.
/// A step that names no condition moves on at once, so it only sets what the next step keeps.
/// Values the engine does not know (a light pattern nibble 0 or 15, a motion byte outside the
/// table) change nothing.
class ActionStep {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    static constexpr std::uint8_t SoundEnd = 1;
    static constexpr std::uint8_t LightEnd = 2;
    static constexpr std::uint8_t MotionEnd = 4;
    static constexpr std::uint8_t KeepLoopingSound = 32;
    static constexpr std::uint8_t SetEngineStatusToBroken = 64;
    static constexpr std::uint8_t SetEngineStatusToSlow = 128;

    static constexpr double MotionSecondsPerUnit = 0.1;
    static constexpr double LightSecondsPerUnit = 0.25;

    enum class Sound : std::uint8_t { Keep, Stop, Play };
    /// `Mystery` shows the step's colour steady, without a duration.
    enum class Light : std::uint8_t { Keep, Off, Mystery, Pattern };
    /// `Broken` creeps at speed 1 in its direction; `Washing` stands still in the wash.
    enum class Motion : std::uint8_t { Keep, Off, Drive, Broken, Washing };

    explicit ActionStep(const Bytes& bytes);

    Sound SoundAction() const;
    std::uint8_t SoundSlot() const { return _bytes[0]; }

    /// Whether the step waits for this condition (`SoundEnd`, `LightEnd`, `MotionEnd`).
    bool WaitsFor(std::uint8_t condition) const { return (_bytes[1] & 0x0F & condition) != 0; }
    bool KeepsSoundLooping() const { return (_bytes[1] & KeepLoopingSound) != 0; }
    bool SetsBroken() const { return (_bytes[1] & SetEngineStatusToBroken) != 0; }
    bool SetsSlow() const { return (_bytes[1] & SetEngineStatusToSlow) != 0; }

    Light LightAction() const;
    /// The pattern (1 to 14, the high nibble of a regular pattern byte).
    int PatternNumber() const { return _bytes[2] >> 4; }
    /// The light state the step shows: colour in the high nibble, brightness in the low one.
    std::uint8_t LightByte() const { return _bytes[3]; }
    /// How long a regular pattern runs; 0 for the special ones.
    double LightSeconds() const;
    /// Whether the pattern dims to dark (the fade-outs), so the light is off when it ends.
    bool PatternEndsDark() const;

    Motion MotionAction() const;
    bool Backward() const;
    /// 1 to 8 for `Drive`, 1 for `Broken`, 0 otherwise.
    int Speed() const;
    double MotionSeconds() const { return _bytes[5] * MotionSecondsPerUnit; }

    /// "sound 153, light QuickBlink Blue 10 for 15, Forward 8 for 30, next on MotionEnd".
    std::string Describe() const;

    /// "QuickBlink", or "pattern 15" for one without a name.
    static std::string PatternName(int pattern);
    /// "Blue", or "colour 12".
    static std::string ColourName(int colour);

private:
    std::string DescribeSound() const;
    std::string DescribeLight() const;
    std::string DescribeMotion() const;
    std::string DescribeConditions() const;

    Bytes _bytes;
};

}  // namespace toytrain::sim
