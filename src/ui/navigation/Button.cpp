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
    Changed.Invoke();
}

void Button::SetInteractable(bool interactable)
{
    if (interactable == _interactable) return;
    _interactable = interactable;
    Changed.Invoke();
}

}  // namespace toytrain::navigation
