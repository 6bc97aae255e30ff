/*
 * Looks up the signed number for a lever state and splits its size into the two digits shown; the
 * sign reaches the view through the arrows.
 */
#include "ui/remotecontrol/SpeedDisplay.h"

#include <cstdlib>

#include "common/Log.h"

namespace toytrain::remotecontrol {

int SpeedDisplay::ShownSpeed(LeverState leverState)
{
    switch (leverState) {
    case LeverState::Forward4: return 99;
    case LeverState::Forward3: return 76;
    case LeverState::Forward2: return 45;
    case LeverState::Forward1: return 22;
    case LeverState::Neutral: return 0;
    case LeverState::Backward1: return -22;
    case LeverState::Backward2: return -45;
    case LeverState::Backward3: return -76;
    case LeverState::Backward4: return -99;
    }
    common::Log::Error("Unknown enum value for enum 'LeverState'.");
    return 0;
}

void SpeedDisplay::UpdateDisplay(LeverState leverState)
{
    _speed = ShownSpeed(leverState);
    // The absolute value keeps both digits from going negative: −45 gives 4 and 5, with the down
    // arrow on.
    _tensDigit = std::abs(_speed) / 10;
    _onesDigit = std::abs(_speed) % 10;
    emit displayChanged();
}

}  // namespace toytrain::remotecontrol
