#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

namespace toytrain::app {

/// Qt's animation clock (Qt Quick's animations, Behaviors, transitions, flicks) on a clock of
/// its own: it moves only when stepped, by whole frames of 1/60 s. Installed for the thread
/// that makes it, for as long as it lives. A never-ending animation of its own keeps Qt's
/// animation timer on this clock when every other running animation is a pause (Qt would time
/// a pause alone on the wall clock).
class SteppedAnimationDriver : public QAnimationDriver {
public:
    explicit SteppedAnimationDriver(QObject* parent = nullptr);
    ~SteppedAnimationDriver() override;

    /// Moves the clock one frame on and advances every running animation to it.
    void Step();
    qint64 Frames() const { return _frames; }
    /// Milliseconds of the clock since the driver was made.
    qint64 Milliseconds() const;

    qint64 elapsed() const override;

protected:
    void start() override;

private:
    qint64 _frames = 0;
    qint64 _startedAt = 0;
    QVariantAnimation _keepOnClock;
};

/// Runs the engine's frame loop for a window, in one of two paces.
///
/// Real time: one `Engine::Tick` per sixtieth of a second, on a precise timer aimed at each
/// frame's due time (so that 600 frames take 10 s), with the real time passed since the last
/// one. The window draws only when its content changes, so an idle app ticks without drawing.
///
/// Stepped: one step after another, as fast as the machine runs them, each a frame of exactly
/// 1/60 s for the engine (`Engine::Tick(1/60)`) and for Qt's animations (a
/// `SteppedAnimationDriver`); each step ends with the windows' items laid out (polished) and the
/// events it posted delivered. Windows draw only when grabbed, so that what happens depends on
/// the steps alone, never on how fast the machine is.
///
/// In both, hiding or minimising the window pauses the app (no engine ticks,
/// `OnApplicationPause(true)`); showing it again resumes it.
class FrameDriver : public QObject {
    Q_OBJECT

public:
    enum class Pace { RealTime, Stepped };

    static constexpr qint64 FramesPerSecond = 60;
    static constexpr double FrameSeconds = 1.0 / FramesPerSecond;

    /// `frameLimit`: quit the application after that many frames, once a frame was drawn (or,
    /// stepped, at once).
    FrameDriver(QWindow* window, std::optional<int> frameLimit, Pace pace = Pace::RealTime, QObject* parent = nullptr);
    ~FrameDriver() override;

    Pace pace() const { return _pace; }
    /// Runs the first frame now and the next ones on the timer.
    void Start();
    /// One engine frame: with the real time passed since the previous one, or stepped, a whole
    /// step of 1/60 s.
    void Tick();
    /// Calls `callback` once `milliseconds` of the driver's clock have passed: of real time, or
    /// of steps.
    void After(int milliseconds, std::function<void()> callback);

    /// Pauses also while the application is not the active one: on a phone shell the window is
    /// never minimised, another app or the lock screen comes in front of it.
    void PauseWhileInactive();

    int Frames() const { return _frames; }
    /// Steps run (stepped only): engine frames and the paused steps between them.
    qint64 Steps() const { return _steps; }
    /// Milliseconds from the driver's creation to the first drawn engine frame; absent until
    /// one was drawn.
    std::optional<qint64> FirstFrameMilliseconds() const { return _firstFrameMs; }

signals:
    /// The frame limit was reached (and a frame was drawn).
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Later {
        qint64 dueMs;
        std::function<void()> callback;
    };

    void OnVisibilityChanged(QWindow::Visibility visibility);
    void SetPaused(bool paused);
    void OnFrameDrawn();
    void FinishWhenDone();
    bool Ticking() const;
    void ScheduleNext();
    void Step();
    void RunDueCallbacks();

    QWindow* _window;
    std::optional<int> _frameLimit;
    Pace _pace;
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _lastTickNs = 0;
    qint64 _firstTickNs = 0;
    /// Frames ticked since the timer was last started, for the next one's due time.
    qint64 _timedFrames = 0;
    int _frames = 0;
    qint64 _steps = 0;
    bool _paused = false;
    bool _hidden = false;
    bool _inactive = false;
    bool _started = false;
    bool _finished = false;
    std::optional<qint64> _firstFrameMs;
    std::unique_ptr<SteppedAnimationDriver> _animations;
    std::vector<Later> _later;
};

}  // namespace toytrain::app
