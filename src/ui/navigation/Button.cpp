/*
 * Passes a click on only while both flags are set, and signals a change only when a flag really
 * takes a new value.
 */
#include "ui/navigation/Button.h"

namespace toytrain::navigation {

void Button::Click()
{
    if (_active && _interactable) OnClick.Invoke();
}

void Button::SetActive(bool active)
{
    if (active == _active) return;
    _active = active;
    emit changed();
}

void Button::SetInteractable(bool interactable)
{
    if (interactable == _interactable) return;
    _interactable = interactable;
    emit changed();
}

}  // namespace toytrain::navigation
