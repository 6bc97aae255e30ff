#include "app/FrameDriver.h"

#include <algorithm>

#include <QQuickWindow>

#include "engine/Engine.h"

namespace toytrain::app {

FrameDriver::FrameDriver(QWindow* window, std::optional<int> frameLimit, QObject* parent)
    : QObject(parent), _window(window), _frameLimit(frameLimit)
{
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &FrameDriver::Tick);
    _clock.start();
    connect(window, &QWindow::visibilityChanged, this, &FrameDriver::OnVisibilityChanged);
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
        connect(quick, &QQuickWindow::frameSwapped, this, &FrameDriver::OnFrameDrawn);
    }
}

void FrameDriver::Start()
{
    _lastTickNs = _firstTickNs = _clock.nsecsElapsed();
    _timedFrames = 0;
    _started = true;
    Tick();
}

void FrameDriver::ScheduleNext()
{
    const qint64 dueNs = _firstTickNs + (_timedFrames * 1'000'000'000) / FramesPerSecond;
    _timer.start(static_cast<int>(std::max<qint64>(0, (dueNs - _clock.nsecsElapsed()) / 1'000'000)));
}

void FrameDriver::Tick()
{
    const qint64 now = _clock.nsecsElapsed();
    engine::Engine::Tick(static_cast<double>(now - _lastTickNs) / 1e9);
    _lastTickNs = now;
    ++_timedFrames;
    // The first engine frame is drawn even when it changed nothing, so that a run of a few
    // frames always shows its start.
    if (++_frames == 1) {
        if (auto* quick = qobject_cast<QQuickWindow*>(_window)) quick->update();
    }
    if (_started && !_paused) ScheduleNext();
    FinishWhenDone();
}

void FrameDriver::OnFrameDrawn()
{
    if (_frames == 0) return;
    if (!_firstFrameMs) _firstFrameMs = _clock.elapsed();
    FinishWhenDone();
}

// Ticking stops at the limit; the run ends once the first engine frame was also drawn.
void FrameDriver::FinishWhenDone()
{
    if (!_frameLimit || _frames < *_frameLimit || _finished) return;
    _timer.stop();
    if (!_firstFrameMs) return;
    _finished = true;
    emit finished();
}

// Only a hidden or minimised window pauses: losing the focus to another window does not.
void FrameDriver::OnVisibilityChanged(QWindow::Visibility visibility)
{
    const bool paused = visibility == QWindow::Hidden || visibility == QWindow::Minimized;
    if (paused == _paused) return;
    _paused = paused;
    engine::Engine::SetApplicationPaused(paused);
    if (paused) {
        _timer.stop();
    } else if (_started && !_finished && (!_frameLimit || _frames < *_frameLimit)) {
        _firstTickNs = _clock.nsecsElapsed();
        _timedFrames = 0;
        ScheduleNext();
    }
}

}  // namespace toytrain::app
