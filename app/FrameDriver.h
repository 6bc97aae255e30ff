#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWindow>

namespace toytrain::app {

/// Runs the engine's frame loop for a window: one `Engine::Tick` per sixtieth of a second, on a
/// precise timer aimed at each frame's due time (so that 600 frames take 10 s), with the real
/// time passed since the last one. The window draws only when its content
/// changes, so an idle app ticks without drawing. Hiding or minimising the window pauses the
/// app (no ticks, `OnApplicationPause(true)`); showing it again resumes it.
class FrameDriver : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 FramesPerSecond = 60;

    /// `frameLimit`: quit the application after that many frames, once a frame was drawn.
    FrameDriver(QWindow* window, std::optional<int> frameLimit, QObject* parent = nullptr);

    /// Runs the first frame now and the next ones on the timer.
    void Start();
    /// One engine frame with the real time passed since the previous one.
    void Tick();

    int Frames() const { return _frames; }
    /// Milliseconds from the driver's creation to the first drawn engine frame; absent until
    /// one was drawn.
    std::optional<qint64> FirstFrameMilliseconds() const { return _firstFrameMs; }

signals:
    /// The frame limit was reached (and a frame was drawn).
    void finished();

private:
    void OnVisibilityChanged(QWindow::Visibility visibility);
    void OnFrameDrawn();
    void FinishWhenDone();
    void ScheduleNext();

    QWindow* _window;
    std::optional<int> _frameLimit;
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _lastTickNs = 0;
    qint64 _firstTickNs = 0;
    /// Frames ticked since the timer was last started, for the next one's due time.
    qint64 _timedFrames = 0;
    int _frames = 0;
    bool _paused = false;
    bool _started = false;
    bool _finished = false;
    std::optional<qint64> _firstFrameMs;
};

}  // namespace toytrain::app
