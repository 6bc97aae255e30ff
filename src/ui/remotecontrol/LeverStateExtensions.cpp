#include "ui/remotecontrol/LeverStateExtensions.h"

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::remotecontrol {

std::string ToString(LeverState state)
{
    switch (state) {
    case LeverState::Forward4: return "Forward4";
    case LeverState::Forward3: return "Forward3";
    case LeverState::Forward2: return "Forward2";
    case LeverState::Forward1: return "Forward1";
    case LeverState::Neutral: return "Neutral";
    case LeverState::Backward1: return "Backward1";
    case LeverState::Backward2: return "Backward2";
    case LeverState::Backward3: return "Backward3";
    case LeverState::Backward4: return "Backward4";
    }
    return std::to_string(static_cast<int>(state));
}

LeverStateExtensions::RemoteControlDirection LeverStateExtensions::ToDirection(LeverState state)
{
    switch (state) {
    case LeverState::Backward1:
    case LeverState::Backward2:
    case LeverState::Backward3:
    case LeverState::Backward4: return RemoteControlDirection::Backward;
    default: return RemoteControlDirection::Forward;
    }
}

LeverStateExtensions::RemoteControlSpeed LeverStateExtensions::ToSpeed(LeverState state)
{
    switch (state) {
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
    throw common::ArgumentOutOfRangeError(
        "state", fmt::format("Specified argument was out of the range of valid values. (Parameter 'state') "
                             "Actual value was {0}.",
                             static_cast<int>(state)));
}

}  // namespace toytrain::remotecontrol
