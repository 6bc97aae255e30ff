#pragma once

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "PrivateBluez.h"
#include "testing/Harness.h"

namespace toytrain::app::testing {

/// The private bus of this test process (started by its main).
extern PrivateBluez* privateBluez;

/// Game time runs this many times as fast as the wall clock while waiting on the stand-in: the
/// app's time limits stay far above the stand-in's answer times, and a test takes little time.
constexpr double GameSpeedOverBluez = 2.0;

/// Runs the harness's frames, no faster than `speed` times the wall clock, and in between waits
/// in the Qt event loop for the stand-in's answers, until `done` holds (true) or `realSeconds` of
/// wall time passed (false). The only wait on the wall clock: the stand-in is another process.
inline bool AwaitOverBluez(engine::testing::Harness& harness, const std::function<bool()>& done, double realSeconds,
                           double speed = GameSpeedOverBluez)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    const double frameNs = harness.FrameSeconds() * 1e9 / speed;
    qint64 frames = 0;
    while (!done()) {
        const qint64 now = clock.nsecsElapsed();
        if (static_cast<double>(now) > realSeconds * 1e9) return false;
        const auto due = static_cast<qint64>(static_cast<double>(frames) * frameNs);
        if (now >= due) {
            QCoreApplication::processEvents();
            harness.RunFrames(1);
            ++frames;
            continue;
        }
        wake.start(static_cast<int>((due - now) / 1'000'000));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace toytrain::app::testing
