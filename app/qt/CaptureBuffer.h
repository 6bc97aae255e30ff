#pragma once

#include <span>

#include "platform/AudioClip.h"

namespace toytrain::app {

/// The clip a capture fills: samples go in at the capture position; a non-looping buffer is
/// full at its end, a looping one wraps to its start.
class CaptureBuffer {
public:
    CaptureBuffer(platform::AudioClipPtr clip, bool loop) : _clip(std::move(clip)), _loop(loop) {}

    /// Writes what fits; false once a non-looping buffer is full (the rest is dropped).
    bool Append(std::span<const float> samples);

    int Position() const { return _position; }
    bool IsFull() const { return !_loop && _position == _clip->SampleCount(); }

private:
    platform::AudioClipPtr _clip;
    bool _loop;
    int _position = 0;
};

}  // namespace toytrain::app
