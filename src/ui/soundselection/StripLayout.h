#pragma once

#include <vector>

namespace toytrain::soundselection {

/// The layout of an endless strip: the chosen element at the centre position, the others
/// wrapped around it at a fixed spacing, ⌊(n − 1) / 2⌋ to the left and ⌈(n − 1) / 2⌉ to the
/// right, so that the strip never shows an end.
class StripLayout {
public:
    /// The horizontal position of every element, by element index.
    static std::vector<float> Around(int chosen, int count, float centre, float spacing);
};

}  // namespace toytrain::soundselection
