#pragma once

#include <string>

namespace toytrain::tool {

/// A headless session of the link against a simulated engine, step by step as the app takes
/// them: initialise, scan and connect, probe, drive forward and stop, light, sound set, upload
/// of a recording followed by the silence, factory reset, disconnect. Each step waits, in
/// simulated time, for the engine's answer; the session stops at the first step that gets none
/// or a failure (an upload must end `Confirmed`).
class LinkSession {
public:
    struct Result {
        /// The log with simulated time stamps, then the engine's state and a verdict.
        std::string transcript;
        bool everyStepSucceeded = false;
    };

    static Result Run();
};

}  // namespace toytrain::tool
