/*
 * Computes the cut-out and card rectangles from the overlay's area, the spacing and the measured
 * card heights, without changing any of them. Room gives the free strip on one side of the
 * cut-out, CardWidths limits that strip to the card's maximum width, and Card compares the sides,
 * picks one and aligns the card there.
 */
#include "ui/screens/TutorialLayout.h"

#include <algorithm>
#include <optional>

namespace toytrain::screens {

namespace {
/// Where a span of `length` goes in [low, high]: centred on `centre` as far as it fits, at `low`
/// where the span is the longer.
qreal Lined(qreal centre, qreal length, qreal low, qreal high)
{
    // With low 10 and high 110, a length of 40 centred on 100 starts at min(80, 70) = 70; a length
    // of 120 gives min(40, -10), raised to 10.
    return std::max(low, std::min(centre - length / 2, high - length));
}
}  // namespace

QRectF TutorialLayout::CutOut(const QRectF& explained) const
{
    if (explained.isEmpty()) return {};
    // With a spacing of 20, a control 100 wide gets a cut-out 120 wide.
    const qreal room = spacing / 2;
    return explained.adjusted(-room, -room, room, room);
}

QRectF TutorialLayout::Room(const QRectF& cutOut, Side side) const
{
    const QRectF inside = area.adjusted(spacing, spacing, -spacing, -spacing);
    QRectF room = inside;
    switch (side) {
    case Below: room.setTop(cutOut.bottom() + spacing); break;
    case Above: room.setBottom(cutOut.top() - spacing); break;
    case Right: room.setLeft(cutOut.right() + spacing); break;
    case Left: room.setRight(cutOut.left() - spacing); break;
    }
    // A cut-out near the edge can leave a negative size, which has to be rejected first because
    // intersected would normalise it into a positive one.
    return room.isValid() ? room.intersected(inside) : QRectF();
}

TutorialLayout::Widths TutorialLayout::CardWidths(const QRectF& cutOut) const
{
    Widths widths{};
    for (std::size_t side = 0; side < SideCount; ++side) {
        const QRectF room = Room(cutOut, static_cast<Side>(side));
        widths[side] = room.isEmpty() ? 0 : std::min(room.width(), cardMaxWidth);
    }
    return widths;
}

QRectF TutorialLayout::Card(const QRectF& cutOut, const Heights& heights) const
{
    if (area.isEmpty() || cardMaxWidth <= 0) return {};
    const Widths widths = CardWidths(cutOut);
    std::optional<std::size_t> fitting;
    std::optional<std::size_t> nearest;
    for (std::size_t side = 0; side < SideCount; ++side) {
        // Heights start at zero, so a side that has not been measured yet is not chosen.
        if (widths[side] <= 0 || heights[side] <= 0) continue;
        // Zero or less means the card fits. A height of 200 in rooms 180 and 150 high lacks 20 and
        // 50, so the first is nearer.
        const qreal lacking = heights[side] - Room(cutOut, static_cast<Side>(side)).height();
        if (lacking <= 0 && (!fitting || widths[side] > widths[*fitting])) fitting = side;
        if (!nearest || lacking < heights[*nearest] - Room(cutOut, static_cast<Side>(*nearest)).height()) nearest = side;
    }
    const std::optional<std::size_t> chosen = fitting ? fitting : nearest;
    if (!chosen) return {};

    const auto side = static_cast<Side>(*chosen);
    const QRectF room = Room(cutOut, side);
    const QRectF inside = area.adjusted(spacing, spacing, -spacing, -spacing);
    const qreal width = widths[side];
    const qreal height = heights[side];
    // An empty cut-out gives no useful middle, so the card lines up with the overlay's own.
    const QPointF middle = cutOut.isEmpty() ? inside.center() : cutOut.center();
    QRectF card(0, 0, width, height);
    switch (side) {
    case Below:
    case Above:
        card.moveLeft(Lined(middle.x(), width, room.left(), room.right()));
        card.moveTop(side == Below ? room.top() : room.bottom() - height);
        break;
    case Right:
    case Left:
        card.moveLeft(side == Right ? room.left() : room.right() - width);
        card.moveTop(Lined(middle.y(), height, room.top(), room.bottom()));
        break;
    }
    // A card taller than its room stays inside the overlay, in its margin if need be; the top
    // wins over the bottom.
    const QRectF bounds = height <= inside.height() ? inside : area;
    card.moveTop(Lined(card.center().y(), height, bounds.top(), bounds.bottom()));
    return card;
}

}  // namespace toytrain::screens
