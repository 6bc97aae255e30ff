/*
 * Translates lever states into names, into the direction and speed of a drive command, and into
 * the opposite full-speed state. A command needs both `ToDirection` and `ToSpeed`, since each
 * keeps only half of what the state says.
 */
#include "ui/remotecontrol/LeverStateExtensions.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::remotecontrol {

std::span<const common::EnumName<LeverState>> NameTable(LeverState)
{
    using E = LeverState;
    // Static, because the returned span points into the table and is used after the call has
    // ended.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Forward4),
        TOYTRAIN_NAMED(Forward3),
        TOYTRAIN_NAMED(Forward2),
        TOYTRAIN_NAMED(Forward1),
        TOYTRAIN_NAMED(Neutral),
        TOYTRAIN_NAMED(Backward1),
        TOYTRAIN_NAMED(Backward2),
        TOYTRAIN_NAMED(Backward3),
        TOYTRAIN_NAMED(Backward4),
    };
    return entries;
}

LeverStateExtensions::RemoteControlDirection LeverStateExtensions::ToDirection(LeverState state)
{
    switch (state) {
    case LeverState::Backward1:
    case LeverState::Backward2:
    case LeverState::Backward3:
    case LeverState::Backward4: return RemoteControlDirection::Backward;
    // Neutral ends up here as well. The direction does not show that the train should stand still;
    // the speed does.
    default: return RemoteControlDirection::Forward;
    }
}

LeverStateExtensions::RemoteControlSpeed LeverStateExtensions::ToSpeed(LeverState state)
{
    switch (state) {
    // Each position away from Neutral adds two to the speed, the same on both sides: Forward1 and
    // Backward1 give Speed2, Forward3 and Backward3 give Speed6.
    case LeverState::Forward4:
    case LeverState::Backward4: return RemoteControlSpeed::Speed8;
    case LeverState::Forward3:
    case LeverState::Backward3: return RemoteControlSpeed::Speed6;
    case LeverState::Forward2:
    case LeverState::Backward2: return RemoteControlSpeed::Speed4;
    case LeverState::Forward1:
    case LeverState::Backward1: return RemoteControlSpeed::Speed2;
    default: return RemoteControlSpeed::Neutral;
    }
}

LeverState LeverStateExtensions::ReverseAndSetToMax(LeverState state)
{
    // The old speed is not kept: Forward1 and Forward4 both become Backward4. A lever at Neutral
    // has no direction to reverse and stays there.
    switch (state) {
    case LeverState::Forward4:
    case LeverState::Forward3:
    case LeverState::Forward2:
    case LeverState::Forward1: return LeverState::Backward4;
    case LeverState::Neutral: return LeverState::Neutral;
    case LeverState::Backward1:
    case LeverState::Backward2:
    case LeverState::Backward3:
    case LeverState::Backward4: return LeverState::Forward4;
    }
    // Reached only by a value that is not one of the nine states, such as a cast 9. The two
    // conversions above give their default for such a value instead.
    throw common::ArgumentOutOfRangeError(
        "state", fmt::format("Specified argument was out of the range of valid values. (Parameter 'state') "
                             "Actual value was {0}.",
                             static_cast<int>(state)));
}

}  // namespace toytrain::remotecontrol
