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

    /// The widest window within `room` that shows an odd number of the `count` elements whole
    /// at rest, the chosen one at its middle, with `fade` to spare at each end past the
    /// outermost ones and no part of the next ones: `2k + 1` elements need
    /// `2 (k·spacing + elementWidth / 2 + fade)`, and the window stops short of the next ones at
    /// `2 ((k + 1)·spacing − elementWidth / 2)`. However small the room, the window shows the
    /// chosen element, `chosenWidth` wide.
    static StripWindow Fit(float room, int count, float spacing, float elementWidth, float chosenWidth, float fade);
};

}  // namespace toytrain::soundselection
