#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace toytrain::nuocodec::testing {

/// Normalised correlation of two equally long signals: 1 for the same shape, near 0 for unrelated.
inline double Correlation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b)
{
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

}  // namespace toytrain::nuocodec::testing
