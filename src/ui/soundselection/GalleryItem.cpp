/*
 * Stores a gallery picture's placement and tint, and signals the view when a value differs. Size
 * and centre share one signal, the two alphas another, so fading a picture does not make the view
 * re-read its layout.
 */
#include "ui/soundselection/GalleryItem.h"

namespace toytrain::soundselection {

void GalleryItem::SetSize(engine::Vector2 size)
{
    if (size == _size) return;
    _size = size;
    emit layoutChanged();
}

void GalleryItem::SetCenter(engine::Vector2 viewCenter)
{
    if (viewCenter == _center) return;
    _center = viewCenter;
    emit layoutChanged();
}

void GalleryItem::SetBaseAlpha(float alpha)
{
    if (alpha == _baseAlpha) return;
    _baseAlpha = alpha;
    emit lookChanged();
}

void GalleryItem::SetHighlightAlpha(float alpha)
{
    if (alpha == _highlightAlpha) return;
    _highlightAlpha = alpha;
    emit lookChanged();
}

}  // namespace toytrain::soundselection
