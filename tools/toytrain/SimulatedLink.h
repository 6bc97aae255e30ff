#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Task.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/Train.h"

namespace toytrain::tool {

/// The link's world in this process: the engine harness (headless platform services, fixed
/// frames run as fast as the CPU allows) with a virtual radio as the BLE central. One at a time.
class SimulatedLink {
public:
    static constexpr double FrameSeconds = engine::testing::Harness::DefaultFrameSeconds;

    /// A link log of every link's world made from now on (`--capture`).
    struct Capture {
        std::string path;
        /// Keep sound uploads' data packets (`--capture-voice`).
        bool keepVoice = false;
    };
    static void CaptureTo(std::optional<Capture> capture) { _capture = std::move(capture); }

    /// Throws `std::runtime_error` when a requested link log cannot be written.
    SimulatedLink();
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    sim::VirtualRadio& Radio() { return *_radio; }

    void RunFrames(int count) { _harness.RunFrames(count); }
    void RunFor(double seconds) { _harness.RunFor(seconds); }
    /// Runs frames until `done` holds (checked before each frame); false when `seconds` of
    /// simulated time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) { return _harness.RunUntil(done, seconds); }
    /// Runs the task on the app-wide runner until it ends; false on time-out.
    bool RunToEnd(engine::Task task, double seconds) { return _harness.RunToEnd(std::move(task), seconds); }

    /// Initialises the adapter and connects straight to the engine, without scan or train.
    /// Throws when the engine's write characteristic does not show up.
    void ConnectDirectly(const sim::SimulatedTrainEngine& engine);

    /// Connects to the engine in range as the app does and waits for the connected train's
    /// start-up probe; throws `std::runtime_error` when either does not come.
    std::shared_ptr<link::Train> ConnectTrain(
        link::testing::ConnectThrough through = link::testing::ConnectThrough::Communicator);

    /// Simulated seconds since the link's world began.
    static double Now();

private:
    /// The tool reads no shipped assets.
    engine::testing::Harness _harness{"."};
    std::shared_ptr<sim::VirtualRadio> _radio = std::make_shared<sim::VirtualRadio>();
    static inline std::optional<Capture> _capture;
};

}  // namespace toytrain::tool
