#pragma once

namespace toytrain::engine {

/// Platform keys, delivered once per frame.
class Input {
public:
    /// True in the frame the back key was pressed.
    static bool BackKeyDown() { return _backKeyDown; }

    /// Queues a back-key press for the next frame (called by the platform shell or a test).
    static void PressBackKey() { _backKeyQueued = true; }

    /// Engine frame step.
    static void Deliver()
    {
        _backKeyDown = _backKeyQueued;
        _backKeyQueued = false;
    }

    static void Reset() { _backKeyDown = _backKeyQueued = false; }

private:
    static inline bool _backKeyDown = false;
    static inline bool _backKeyQueued = false;
};

}  // namespace toytrain::engine
