/*
 * Places the elements of an endless strip around the chosen one and computes how many of them a
 * given width can show.
 */
#include "ui/soundselection/StripLayout.h"

#include <algorithm>

namespace toytrain::soundselection {

std::vector<float> StripLayout::Around(int chosen, int count, float centre, float spacing)
{
    std::vector<float> positions(static_cast<std::size_t>(count), centre);
    const auto at = [&](int offset) -> float& {
        // The remainder of a negative number is negative in C++, hence the added count: offset -1
        // from element 0 of 15 gives -1, then 14.
        return positions[static_cast<std::size_t>(((chosen + offset) % count + count) % count)];
    };
    const int left = (count - 1) / 2;
    const int right = count / 2;
    for (int i = 1; i <= left; ++i) at(-i) = centre - spacing * static_cast<float>(i);
    for (int i = 1; i <= right; ++i) at(i) = centre + spacing * static_cast<float>(i);
    return positions;
}

StripWindow StripLayout::Fit(float room, int count, float spacing, float elementWidth, float chosenWidth, float fade)
{
    // Tries the widest window first; with 15 elements k starts at 7.
    for (int k = std::max(0, (count - 1) / 2); k >= 1; --k) {
        const float needed = 2 * (static_cast<float>(k) * spacing + elementWidth / 2 + fade);
        if (needed <= room) return {2 * k + 1, needed};
    }
    return {std::min(count, 1), chosenWidth + 2 * fade};
}

}  // namespace toytrain::soundselection
