#pragma once

#include <array>

#include <QRectF>

namespace toytrain::screens {

/// Where the tutorial's cut-out and card go, in the overlay's pixels: the cut-out frames the
/// explained control with some room round it; the card stands beside the cut-out on the side
/// where it fits whole, inside the overlay, covering none of the cut-out.
struct TutorialLayout {
    /// The sides of the cut-out a card may stand on, in the order they are preferred.
    enum Side { Below, Above, Right, Left };
    static constexpr std::size_t SideCount = 4;
    /// Per side: the width the card has there; 0 where there is no room.
    using Widths = std::array<qreal, SideCount>;
    /// Per side: the height the card needs at that side's width.
    using Heights = std::array<qreal, SideCount>;

    /// The overlay's rectangle.
    QRectF area;
    /// The room between the card and the overlay's edge or the cut-out, and round the control.
    qreal spacing = 0;
    /// The widest the card is, wherever it stands.
    qreal cardMaxWidth = 0;

    /// The explained control's rectangle grown by half the spacing on each side; an empty
    /// rectangle for a control that is not laid out.
    QRectF CutOut(const QRectF& explained) const;
    /// The part of the overlay, inside its margin, on `side` of the cut-out clear of it.
    QRectF Room(const QRectF& cutOut, Side side) const;
    /// The card's width on each side.
    Widths CardWidths(const QRectF& cutOut) const;
    /// The card of the height its side needs: on the widest side where it fits whole (the order
    /// of the sides breaks ties), next to the cut-out and lined up with its middle as far as the
    /// room allows. Where it fits on no side, on the side that lacks the least height, kept
    /// inside the overlay (in its margin where the card is taller than the room inside it).
    /// Empty while the overlay or the card has no size.
    QRectF Card(const QRectF& cutOut, const Heights& heights) const;
};

}  // namespace toytrain::screens
