#pragma once

#include "ui/remotecontrol/LeverState.h"

namespace toytrain::remotecontrol {

/// The speed lever as its drag input and the communicator see it.
class IDraggableLever {
public:
    virtual ~IDraggableLever() = default;

    /// Raises the lever's change event when the state changes.
    virtual void SetState(LeverState state) = 0;
    /// Glides the handle to the state; the state changes when the glide ends.
    virtual void AnimateToState(LeverState state, float durationSeconds) = 0;
    virtual LeverState CurrentState() const = 0;
    /// False while the handle glides.
    virtual bool Interactable() const = 0;
};

}  // namespace toytrain::remotecontrol
