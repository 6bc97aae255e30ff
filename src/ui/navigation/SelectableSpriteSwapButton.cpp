/*
 * Turns two flags, selected and enabled, into the one look name the view reads, and signals when
 * either may have changed it.
 */
#include "ui/navigation/SelectableSpriteSwapButton.h"

namespace toytrain::navigation {

SelectableSpriteSwapButton::SelectableSpriteSwapButton()
{
    // Disabling changes the picture as well.
    connect(this, &Button::changed, this, &SelectableSpriteSwapButton::lookChanged);
}

void SelectableSpriteSwapButton::SetIsSelected(bool selected)
{
    if (selected == _isSelected) return;
    _isSelected = selected;
    emit lookChanged();
}

QString SelectableSpriteSwapButton::look() const
{
    QString look = _isSelected ? QStringLiteral("selected") : QStringLiteral("unselected");
    // A selected button that is disabled gives "selected" plus "Disabled", so "selectedDisabled".
    if (!enabled()) look += QStringLiteral("Disabled");
    return look;
}

}  // namespace toytrain::navigation
