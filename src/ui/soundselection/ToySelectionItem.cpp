/*
 * Stores the look and the place that the carousel gives a toy button, and signals the view only
 * when a value really changes.
 */
#include "ui/soundselection/ToySelectionItem.h"

namespace toytrain::soundselection {

void ToySelectionItem::SetSelected(bool selected, engine::Vector2 size)
{
    if (selected == _isSelected && size == _size) return;
    _isSelected = selected;
    _size = size;
    emit lookChanged();
}

void ToySelectionItem::SetCenter(engine::Vector2 viewCenter)
{
    if (viewCenter == _center) return;
    _center = viewCenter;
    emit layoutChanged();
}

}  // namespace toytrain::soundselection
