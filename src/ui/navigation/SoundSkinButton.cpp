/*
 * Stores the selected flag and signals look and size together on a change.
 */
#include "ui/navigation/SoundSkinButton.h"

namespace toytrain::navigation {

void SoundSkinButton::SetIsSelected(bool selected)
{
    if (selected == _isSelected) return;
    _isSelected = selected;
    emit lookChanged();
}

}  // namespace toytrain::navigation
