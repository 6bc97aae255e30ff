#pragma once

#include <functional>
#include <memory>

#include "engine/Task.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"

namespace toytrain::tool {

/// The link's world in this process: the engine with headless platform services and a virtual
/// radio as the BLE central, run in fixed frames as fast as the CPU allows. One at a time.
class SimulatedLink {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    SimulatedLink();
    ~SimulatedLink();
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    sim::VirtualRadio& Radio() { return *_radio; }

    void RunFrames(int count);
    void RunFor(double seconds);
    /// Runs frames until `done` holds (checked before each frame); false when `seconds` of
    /// simulated time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    /// Runs the task on the app-wide runner until it ends; false on time-out.
    bool RunToEnd(engine::Task task, double seconds);

    /// Initialises the adapter and connects straight to the engine, without scan or train.
    /// Throws when the engine's write characteristic does not show up.
    void ConnectDirectly(const sim::SimulatedTrainEngine& engine);

    /// Simulated seconds since the link's world began.
    static double Now();

private:
    static void ResetEverything();

    std::shared_ptr<sim::VirtualRadio> _radio;
};

}  // namespace toytrain::tool
