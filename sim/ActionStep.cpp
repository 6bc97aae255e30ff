/*
 * Interprets the six bytes of a step on demand; nothing is decoded in advance or cached. The three
 * action methods sort a raw byte into a case, and the numeric getters and the text builders ask
 * them first, because the same bits mean different things in different cases. Whole-byte special
 * values are tested before the nibbles are split. Unknown light and motion bytes end up as Keep,
 * so they need no error path.
 */
#include "sim/ActionStep.h"

#include <array>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "sim/EngineCatalogue.h"

namespace toytrain::sim {

namespace {
constexpr std::uint8_t LightNoChange = 0x00;
constexpr std::uint8_t LightMystery = 0x01;
constexpr std::uint8_t LightOff = 0x0F;
constexpr std::uint8_t MotionNoChange = 0x00;
constexpr std::uint8_t MotionOff = 0x0F;
constexpr std::uint8_t MotionBrokenForward = 0x20;
constexpr std::uint8_t MotionBrokenBackward = 0x30;
constexpr std::uint8_t MotionWashing = 0x40;
constexpr int ShortFadeOut = 9;
constexpr int FadeOut = 10;

constexpr std::array<std::string_view, 15> PatternNames = {
    "",           "SlowBlink", "Blink",     "QuickBlink", "Flash",  "Irregular", "ShortFadeInOut", "FadeInOut",
    "LongFadeInOut", "ShortFadeOut", "FadeOut", "ShortFadeIn", "FadeIn", "SteadyOn", "Pulsate"};

constexpr std::array<std::string_view, 11> ColourNames = {"Black",     "Yellow",      "Orange",    "Red",
                                                          "Pink",      "Purple",      "Blue",      "Turquoise",
                                                          "BrightGreen", "DarkGreen", "White"};

// Accepts a high nibble of 0 (forward) or 1 (backward) with a speed of 1 to 8: 0x18 is backward at
// speed 8. The speed range also rejects 0x00 and 0x0F, which have meanings of their own.
bool IsDriveByte(std::uint8_t motion)
{
    const int speed = motion & 0x0F;
    return (motion >> 4) <= 1 && speed >= 1 && speed <= 8;
}
}  // namespace

ActionStep::ActionStep(const Bytes& bytes) : _bytes(bytes) {}

ActionStep::Sound ActionStep::SoundAction() const
{
    // The two reserved values must be tested first, since whatever is left counts as a slot to
    // play. The slot number is not checked against the catalogue.
    if (_bytes[0] == EngineCatalogue::NoSound) return Sound::Keep;
    if (_bytes[0] == EngineCatalogue::StopPlaying) return Sound::Stop;
    return Sound::Play;
}

ActionStep::Light ActionStep::LightAction() const
{
    // Compares the whole byte, because the special values share the high nibble 0 and would
    // otherwise look like pattern 0.
    switch (_bytes[2]) {
    case LightNoChange: return Light::Keep;
    case LightMystery: return Light::Mystery;
    case LightOff: return Light::Off;
    default: break;
    }
    // The low nibble plays no part in this choice: 0x30 is still a pattern, with a duration of
    // zero, while 0x05 and 0xF3 fall to Keep.
    return PatternNumber() >= 1 && PatternNumber() <= 14 ? Light::Pattern : Light::Keep;
}

double ActionStep::LightSeconds() const
{
    // The low nibble is a duration only in a regular pattern: 0x3F lasts 15 * 0.25 = 3.75 s, but
    // in 0x0F the same nibble is part of the code for off and must not be counted.
    return LightAction() == Light::Pattern ? (_bytes[2] & 0x0F) * LightSecondsPerUnit : 0.0;
}

bool ActionStep::PatternEndsDark() const
{
    return LightAction() == Light::Pattern && (PatternNumber() == ShortFadeOut || PatternNumber() == FadeOut);
}

ActionStep::Motion ActionStep::MotionAction() const
{
    switch (_bytes[4]) {
    case MotionNoChange: return Motion::Keep;
    case MotionOff: return Motion::Off;
    case MotionBrokenForward:
    case MotionBrokenBackward: return Motion::Broken;
    case MotionWashing: return Motion::Washing;
    default: break;
    }
    return IsDriveByte(_bytes[4]) ? Motion::Drive : Motion::Keep;
}

bool ActionStep::Backward() const
{
    switch (MotionAction()) {
    // Each case needs its own test: in a drive byte a high nibble of 1 means backward, whereas the
    // broken backward byte 0x30 has a 3 there.
    case Motion::Drive: return (_bytes[4] >> 4) == 1;
    case Motion::Broken: return _bytes[4] == MotionBrokenBackward;
    default: return false;
    }
}

int ActionStep::Speed() const
{
    switch (MotionAction()) {
    case Motion::Drive: return _bytes[4] & 0x0F;
    // The low nibble of both broken bytes is 0, so the creeping speed has to be given here.
    case Motion::Broken: return 1;
    default: return 0;
    }
}

std::string ActionStep::PatternName(int pattern)
{
    // Index 0 of the table is an empty filler that lets a pattern number serve directly as the
    // index; the lower bound keeps that filler from being returned as a name.
    if (pattern >= 1 && pattern <= 14) return std::string(PatternNames[static_cast<std::size_t>(pattern)]);
    return fmt::format("pattern {0}", pattern);
}

std::string ActionStep::ColourName(int colour)
{
    if (colour >= 0 && colour <= 10) return std::string(ColourNames[static_cast<std::size_t>(colour)]);
    return fmt::format("colour {0}", colour);
}

std::string ActionStep::Describe() const
{
    // These four parts appear in every description, in this order; the flags follow only when set.
    std::vector<std::string> parts = {DescribeSound(), DescribeLight(), DescribeMotion(), DescribeConditions()};
    if (KeepsSoundLooping()) parts.push_back("sound loops");
    if (SetsBroken()) parts.push_back("status Broken");
    if (SetsSlow()) parts.push_back("status Slow");
    return fmt::format("{0}", fmt::join(parts, ", "));
}

std::string ActionStep::DescribeSound() const
{
    switch (SoundAction()) {
    case Sound::Keep: return "sound kept";
    case Sound::Stop: return "sound stopped";
    case Sound::Play: break;
    }
    return fmt::format("sound {0}", SoundSlot());
}

std::string ActionStep::DescribeLight() const
{
    // Built before the switch because two cases use it. A light byte of 0x6A gives "Blue 10".
    const std::string colour = fmt::format("{0} {1}", ColourName(LightByte() >> 4), LightByte() & 0x0F);
    switch (LightAction()) {
    case Light::Keep: return "light kept";
    case Light::Off: return "light Off";
    case Light::Mystery: return "light MysteryValue " + colour;
    case Light::Pattern: break;
    }
    return fmt::format("light {0} {1} for {2}", PatternName(PatternNumber()), colour, _bytes[2] & 0x0F);
}

std::string ActionStep::DescribeMotion() const
{
    const char* direction = Backward() ? "Backward" : "Forward";
    switch (MotionAction()) {
    case Motion::Keep: return fmt::format("motion kept for {0}", _bytes[5]);
    case Motion::Off: return fmt::format("Off for {0}", _bytes[5]);
    case Motion::Drive: return fmt::format("{0} {1} for {2}", direction, Speed(), _bytes[5]);
    case Motion::Broken: return fmt::format("Broken{0} for {1}", direction, _bytes[5]);
    case Motion::Washing: break;
    }
    return fmt::format("Washing for {0}", _bytes[5]);
}

std::string ActionStep::DescribeConditions() const
{
    std::vector<std::string_view> names;
    if (WaitsFor(SoundEnd)) names.push_back("SoundEnd");
    if (WaitsFor(LightEnd)) names.push_back("LightEnd");
    if (WaitsFor(MotionEnd)) names.push_back("MotionEnd");
    // With no condition bit set there is nothing to wait for, so the text says so instead of
    // joining an empty list.
    if (names.empty()) return "next at once";
    return fmt::format("next on {0}", fmt::join(names, "+"));
}

}  // namespace toytrain::sim
