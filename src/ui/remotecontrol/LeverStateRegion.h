/*
 * Ties a lever state to the rectangle it occupies; the state has no setter, while the rectangle
 * can be resized in place through the non-const accessor.
 */
#pragma once

#include "ui/remotecontrol/LeverState.h"
#include "ui/remotecontrol/UiRect.h"

namespace toytrain::remotecontrol {

/// Where one lever state sits on screen.
class LeverStateRegion {
public:
    LeverStateRegion(remotecontrol::LeverState leverState, UiRect region) : _leverState(leverState), _region(region) {}

    // This accessor has the same name as the enum and hides it inside the class, so the type is
    // written qualified here.
    remotecontrol::LeverState LeverState() const { return _leverState; }
    const UiRect& Region() const { return _region; }
    UiRect& Region() { return _region; }

private:
    remotecontrol::LeverState _leverState;
    UiRect _region;
};

}  // namespace toytrain::remotecontrol
