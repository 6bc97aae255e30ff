#pragma once

#include "common/Event.h"

namespace toytrain::navigation {

/// A plain button of a screen. The view forwards a tap to `Click`; a hidden or
/// non-interactable button ignores it.
class Button {
public:
    /// Raised for every accepted tap.
    common::Event<> OnClick;
    /// Raised when the button is shown, hidden, enabled or disabled, so that a view can follow.
    common::Event<> Changed;

    void Click();

    bool IsActive() const { return _active; }
    void SetActive(bool active);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

private:
    bool _active = true;
    bool _interactable = true;
};

}  // namespace toytrain::navigation
