/*
 * Copies captured floats into the clip in pieces, splitting a block that crosses the clip's end
 * when looping.
 */
#include "app/qt/CaptureBuffer.h"

#include <algorithm>

namespace toytrain::app {

bool CaptureBuffer::Append(std::span<const float> samples)
{
    const int capacity = _clip->SampleCount();
    while (!samples.empty() && capacity > 0) {
        if (_position == capacity) {
            if (!_loop) break;
            _position = 0;
        }
        // With capacity 10, position 8 and 5 samples, a looping buffer writes 2 at 8, then 3 at 0.
        const auto count = std::min(samples.size(), static_cast<std::size_t>(capacity - _position));
        _clip->SetData(samples.first(count), _position);
        _position += static_cast<int>(count);
        samples = samples.subspan(count);
    }
    return !IsFull();
}

}  // namespace toytrain::app
