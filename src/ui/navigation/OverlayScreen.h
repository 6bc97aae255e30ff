#pragma once

#include "common/Event.h"
#include "ui/navigation/AbstractScreen.h"

namespace toytrain::navigation {

/// Base of the dialog screens whose outcome the opener observes: each raises exactly one of
/// its events and removes its own scene when it closes.
class OverlayScreen : public AbstractScreen {
public:
    /// The dialog ended with its positive outcome.
    common::Event<> Confirm;
    /// The dialog ended with its negative outcome.
    common::Event<> Cancel;

protected:
    OverlayScreen() = default;

    void InvokeConfirm() { Confirm.Invoke(); }
    void InvokeCancel() { Cancel.Invoke(); }
};

}  // namespace toytrain::navigation
