/*
 * Copies floats in and out of an interleaved buffer; offsets count samples per channel, while
 * spans count single floats.
 */
#include "platform/AudioClip.h"

#include <algorithm>

namespace toytrain::platform {

// All or nothing: a range running past the end leaves `out` untouched.
bool AudioClip::GetData(std::span<float> out, int offsetSamples) const
{
    if (offsetSamples < 0) return false;
    const auto start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    if (start + out.size() > _samples.size()) return false;
    std::copy_n(_samples.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
    return true;
}

void AudioClip::SetData(std::span<const float> data, int offsetSamples)
{
    if (offsetSamples < 0) return;
    const auto start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    if (start >= _samples.size()) return;
    // Cuts off what does not fit: with 8 floats, 2 channels and offset 3, start is 6 and two
    // floats are written.
    const auto count = std::min(data.size(), _samples.size() - start);
    std::copy_n(data.begin(), count, _samples.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace toytrain::platform
