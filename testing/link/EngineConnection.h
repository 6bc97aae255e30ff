#pragma once

#include <memory>

#include "testing/Harness.h"
#include "toytrain/link/Train.h"

namespace toytrain::link::testing {

/// Which part of the link asks for the connection.
enum class ConnectThrough {
    /// `TavoManager`, as the loading screen does; the adapter's initialisation runs as an app task.
    Manager,
    /// `Communicator` itself, woken first, as the link layer's own tests do; the initialisation
    /// runs to its end on the harness.
    Communicator,
};

/// Connects the link to a simulated engine already on the virtual radio, the way the app does:
/// initialise the adapter, ask to connect, wait for the connected train, optionally wait for its
/// tag probe. Failures throw `std::runtime_error` naming the step that did not finish.
class EngineConnection {
public:
    /// The adapter comes up in a few frames; a second leaves ample room.
    static constexpr double InitializationLimitSeconds = 1.0;
    /// An engine in range is reported by the first scan window and answers the connection and
    /// the service discovery in about a second of simulated time (1.1 s from the adapter's start);
    /// five seconds leaves room for a scan that starts just after a window closed and still fails
    /// a broken link fast.
    static constexpr double InRangeConnectsWithinSeconds = 5.0;
    /// The tag probe asks for every accessory's content (about 1.2 s) and repeats unanswered
    /// questions; an engine that is busy or answering slowly may need several repeats.
    static constexpr double ProbeEndsWithinSeconds = 15.0;
    /// A connection asked for by a screen or a resume goes through the screen's attempt, which may
    /// first wait its retry delay and bring the adapter up again before it scans.
    static constexpr double ReconnectsWithinSeconds = 10.0;

    /// Initialises the adapter, asks to connect and waits until a train is connected; returns it.
    static std::shared_ptr<Train> Connect(engine::testing::Harness& harness,
                                          ConnectThrough through = ConnectThrough::Manager);
    /// `Connect`, then waits until the train's tag probe has finished.
    static std::shared_ptr<Train> ConnectAndProbe(engine::testing::Harness& harness,
                                                  ConnectThrough through = ConnectThrough::Manager);
    /// Waits until a connection is there, at most `limitSeconds`; returns the train. A bed whose
    /// screen or resume asked for the connection passes `ReconnectsWithinSeconds`.
    static std::shared_ptr<Train> AwaitConnected(engine::testing::Harness& harness,
                                                 ConnectThrough through = ConnectThrough::Manager,
                                                 double limitSeconds = InRangeConnectsWithinSeconds);
    /// Waits until `train`'s tag probe has finished.
    static void AwaitProbe(engine::testing::Harness& harness, const std::shared_ptr<Train>& train);
};

}  // namespace toytrain::link::testing
