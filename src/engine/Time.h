#pragma once

#include <cstdint>

namespace toytrain::engine {

/// The engine's clocks. Game time advances by the frame delta capped at 1/3 s; real time by the
/// full delta. Both count seconds since start-up.
class Time {
public:
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

    static float time() { return static_cast<float>(_time); }
    static float deltaTime() { return static_cast<float>(_deltaTime); }
    static float realtimeSinceStartup() { return static_cast<float>(_realtime); }
    static std::uint64_t frameCount() { return _frameCount; }

    /// Full-precision clocks, for waits that must not drift.
    static double timeAsDouble() { return _time; }
    static double realtimeAsDouble() { return _realtime; }

    /// Advances both clocks by one frame; called by the engine only.
    static void Advance(double realDelta);
    static void Reset();

private:
    static inline double _time = 0;
    static inline double _deltaTime = 0;
    static inline double _realtime = 0;
    static inline std::uint64_t _frameCount = 0;
};

}  // namespace toytrain::engine
