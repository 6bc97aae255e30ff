#pragma once

namespace toytrain::engine {

/// The frame loop. Each `Tick` runs, in order: advance the clocks; apply scene loads and unloads
/// requested earlier; `Start` components that have not started; deliver queued input and
/// platform callbacks; `Update` every enabled component in scene-load order; step every task
/// runner in the same order; step tweens; free components destroyed during the frame.
class Engine {
public:
    static void Tick(double realDeltaSeconds);

    /// The app has begun to quit: singletons stop handing out instances.
    static void BeginQuit() { _quitting = true; }
    static bool IsQuitting() { return _quitting; }

    /// Tells every live component that the app was paused or resumed.
    static void SetApplicationPaused(bool paused);

    /// Destroys every scene and clears all engine state.
    static void Reset();

private:
    static inline bool _quitting = false;
};

}  // namespace toytrain::engine
