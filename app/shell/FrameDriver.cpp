#include "app/shell/FrameDriver.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQuick/private/qquickwindow_p.h>

#include "app/shell/PhoneShell.h"
#include "engine/Engine.h"

namespace toytrain::app {

SteppedAnimationDriver::SteppedAnimationDriver(QObject* parent) : QAnimationDriver(parent)
{
    install();
    _keepOnClock.setStartValue(0.0);
    _keepOnClock.setEndValue(1.0);
    _keepOnClock.setDuration(1000);
    _keepOnClock.setLoopCount(-1);
    _keepOnClock.start();
}

SteppedAnimationDriver::~SteppedAnimationDriver()
{
    _keepOnClock.stop();
    uninstall();
}

qint64 SteppedAnimationDriver::Milliseconds() const { return _frames * 1000 / FrameDriver::FramesPerSecond; }

void SteppedAnimationDriver::Step()
{
    ++_frames;
    if (isRunning()) advance();
}

qint64 SteppedAnimationDriver::elapsed() const { return isRunning() ? Milliseconds() - _startedAt : 0; }

void SteppedAnimationDriver::start()
{
    _startedAt = Milliseconds();
    QAnimationDriver::start();
}

FrameDriver::FrameDriver(QWindow* window, std::optional<int> frameLimit, Pace pace, QObject* parent)
    : QObject(parent), _window(window), _frameLimit(frameLimit), _pace(pace)
{
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &FrameDriver::Tick);
    _clock.start();
    connect(window, &QWindow::visibilityChanged, this, &FrameDriver::OnVisibilityChanged);
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
        connect(quick, &QQuickWindow::frameSwapped, this, &FrameDriver::OnFrameDrawn);
    }
    if (_pace == Pace::Stepped) {
        _animations = std::make_unique<SteppedAnimationDriver>();
        QCoreApplication::instance()->installEventFilter(this);
    }
}

FrameDriver::~FrameDriver()
{
    if (_pace == Pace::Stepped) QCoreApplication::instance()->removeEventFilter(this);
}

void FrameDriver::Start()
{
    _lastTickNs = _firstTickNs = _clock.nsecsElapsed();
    _timedFrames = 0;
    _started = true;
    Tick();
}

bool FrameDriver::Ticking() const { return !_finished && (!_frameLimit || _frames < *_frameLimit); }

void FrameDriver::ScheduleNext()
{
    if (_pace == Pace::Stepped) {
        if (Ticking()) _timer.start(0);
        return;
    }
    const qint64 dueNs = _firstTickNs + (_timedFrames * 1'000'000'000) / FramesPerSecond;
    _timer.start(static_cast<int>(std::max<qint64>(0, (dueNs - _clock.nsecsElapsed()) / 1'000'000)));
}

void FrameDriver::Tick()
{
    if (_pace == Pace::Stepped) {
        Step();
        return;
    }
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

// Events posted by the previous step first (animations it started register that way), then
// Qt's animations and the engine move one frame on, the windows lay their items out, and what
// the frame posted (the tour's turn among it) runs last, on the laid-out windows.
void FrameDriver::Step()
{
    QCoreApplication::sendPostedEvents();
    ++_steps;
    _animations->Step();
    if (!_paused) {
        engine::Engine::Tick(FrameSeconds);
        ++_frames;
    }
    RunDueCallbacks();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
            QQuickWindowPrivate::get(quick)->polishItems();
        }
    }
    QCoreApplication::sendPostedEvents();
    if (_started) ScheduleNext();
    FinishWhenDone();
}

void FrameDriver::After(int milliseconds, std::function<void()> callback)
{
    if (_pace == Pace::RealTime) {
        QTimer::singleShot(milliseconds, this, std::move(callback));
        return;
    }
    _later.push_back({_animations->Milliseconds() + milliseconds, std::move(callback)});
}

void FrameDriver::RunDueCallbacks()
{
    const qint64 now = _animations->Milliseconds();
    std::vector<std::function<void()>> due;
    for (auto at = _later.begin(); at != _later.end();) {
        if (at->dueMs <= now) {
            due.push_back(std::move(at->callback));
            at = _later.erase(at);
        } else {
            ++at;
        }
    }
    for (auto& callback : due) callback();
}

// Stepped, the windows draw only when grabbed: their requests to draw are dropped.
bool FrameDriver::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::UpdateRequest && qobject_cast<QQuickWindow*>(watched) != nullptr;
}

void FrameDriver::OnFrameDrawn()
{
    if (_frames == 0) return;
    if (!_firstFrameMs) _firstFrameMs = _clock.elapsed();
    FinishWhenDone();
}

// Ticking stops at the limit; the run ends once the first engine frame was also drawn (stepped,
// windows draw only when grabbed, so at once).
void FrameDriver::FinishWhenDone()
{
    if (!_frameLimit || _frames < *_frameLimit || _finished) return;
    _timer.stop();
    if (_pace == Pace::Stepped && !_firstFrameMs) _firstFrameMs = _clock.elapsed();
    if (!_firstFrameMs) return;
    _finished = true;
    emit finished();
}

// Only a hidden or minimised window pauses: losing the focus to another window does not.
// Stepped, the steps go on while paused (Qt's animations and waits on the driver's clock run
// on), without engine frames.
void FrameDriver::OnVisibilityChanged(QWindow::Visibility visibility)
{
    _hidden = visibility == QWindow::Hidden || visibility == QWindow::Minimized;
    SetPaused(_hidden || _inactive);
}

void FrameDriver::PauseWhileInactive()
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        _inactive = PhoneShell::PausesIn(state);
        SetPaused(_hidden || _inactive);
    });
}

void FrameDriver::SetPaused(bool paused)
{
    if (paused == _paused) return;
    _paused = paused;
    engine::Engine::SetApplicationPaused(paused);
    if (_pace == Pace::Stepped) return;
    if (paused) {
        _timer.stop();
    } else if (_started && Ticking()) {
        _firstTickNs = _clock.nsecsElapsed();
        _timedFrames = 0;
        ScheduleNext();
    }
}

}  // namespace toytrain::app
