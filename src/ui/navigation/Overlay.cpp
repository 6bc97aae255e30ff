/*
 * Connects the dialog's two buttons to replaceable callbacks; an unset callback leaves just the
 * tap sound.
 */
#include "ui/navigation/Overlay.h"

#include "ui/navigation/TapSound.h"

namespace toytrain::navigation {

void Overlay::Wake()
{
    // Removing before adding keeps one listener per button; otherwise a second Wake would make one
    // tap run the callback twice.
    _confirmButton.OnClick.Remove(this, &Overlay::OnConfirmClicked);
    _confirmButton.OnClick.Add(this, &Overlay::OnConfirmClicked);
    _cancelButton.OnClick.Remove(this, &Overlay::OnCancelClicked);
    _cancelButton.OnClick.Add(this, &Overlay::OnCancelClicked);
}

void Overlay::OnConfirmClicked()
{
    PlayTapSound();
    if (_confirmButtonCallback) _confirmButtonCallback();
}

void Overlay::OnCancelClicked()
{
    PlayTapSound();
    if (_cancelButtonCallback) _cancelButtonCallback();
}

}  // namespace toytrain::navigation
