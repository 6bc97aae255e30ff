#pragma once

#include <vector>

namespace toytrain::soundselection {

/// The part of an endless strip that shows: how many elements it shows whole while the strip
/// rests on the chosen one, and its width.
struct StripWindow {
    int visibleCount;
    float width;

    bool operator==(const StripWindow&) const = default;
};

/// The layout of an endless strip: the chosen element at the centre position, the others
/// wrapped around it at a fixed spacing, ⌊(n − 1) / 2⌋ to the left and ⌈(n − 1) / 2⌉ to the
/// right, so that the strip never shows an end.
class StripLayout {
public:
    /// The horizontal position of every element, by element index.
    static std::vector<float> Around(int chosen, int count, float centre, float spacing);

    /// The window for the most of the `count` elements that `room` shows whole at rest, an odd
    /// number round the chosen one in its middle, with `fade` to spare at each end: `2k + 1`
    /// elements need `2 (k·spacing + elementWidth / 2 + fade)`, which stops short of the next
    /// ones while `fade` is less than the gap between two elements. It is exactly that wide, so
    /// that it keeps its width while the room changes a little. However small the room, the
    /// window shows the chosen element, `chosenWidth` wide.
    static StripWindow Fit(float room, int count, float spacing, float elementWidth, float chosenWidth, float fade);
};

}  // namespace toytrain::soundselection
