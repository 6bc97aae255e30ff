/*
 * Runs a table of steps as a state machine that moves on by queued calls, one for each engine
 * frame. Start adds the frame hook; OnFrame first looks for recorded problems, then acts on
 * _phase: Begin, Act, for a hold Hold, then Wait and Settle, after which EndStep saves the
 * picture, measures and goes back to Begin for the next step. _step and _phase carry the position
 * from one frame to the next. Fail and the last step both end in Finish, which makes the closing
 * checks and emits finished; the first failure written to _failure is kept.
 */
#include "app/tour/Tour.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QPainter>

#include "app/tour/ProcessMemory.h"
#include "app/tour/TourFrameHook.h"
#include "common/Errors.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace toytrain::app {

using engine::Time;

Tour::Tour(TourScreen& screen, const QmlProblemRecorder& problems, std::vector<TourStep> steps, QDir folder,
           QObject* parent)
    : QObject(parent), _screen(screen), _steps(std::move(steps)), _folder(std::move(folder)), _problems(problems)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Tour::OnQuit);
}

Tour::~Tour() { _self.End(); }

void Tour::Start()
{
    if (_started) return;
    _started = true;
    _firstFrame = Time::frameCount();
    engine::SceneManager::PersistentScene().Add<TourFrameHook>([weak = _self.Get()] {
        // After the frame: what the tour does must not run inside the engine's tick.
        if (Tour* tour = weak.Lock()) QMetaObject::invokeMethod(tour, [tour] { tour->OnFrame(); }, Qt::QueuedConnection);
    });
    // Without steps there is no _steps[_step] to read, so the tour ends here and finished is
    // emitted before Start returns; a listener has to be connected by then.
    if (_steps.empty()) Finish();
}

void Tour::OnFrame()
{
    // After the last step _step equals _steps.size(), so nothing below may index _steps once the
    // tour is finished. CheckProblems also returns true when it has just ended the tour.
    if (_finished || CheckProblems()) return;
    switch (_phase) {
    case Phase::Begin: Begin(); break;
    case Phase::Act: Act(); break;
    case Phase::Hold:
        if (Time::timeAsDouble() - _holdStart >= _steps[_step].action.holdSeconds) EndHold();
        break;
    case Phase::Wait:
        // The condition is tested before the limit, so one that comes true on the very frame the
        // limit runs out still passes. The limit counts from Begin, so tries for a target and a
        // hold use it up too.
        if (_steps[_step].until.holds(_screen)) {
            _phase = Phase::Settle;
            _settle = SettleFrames;
            // Settling has the step's limit anew, counted from here: with a limit of 10 s, a step
            // may wait 9 s and then settle for another 9 s.
            _settleStart = Time::timeAsDouble();
        } else if (Elapsed() > _steps[_step].limitSeconds) {
            const TourWait& until = _steps[_step].until;
            Fail(QString("waited %1 s for %2; on top: %3%4")
                     .arg(_steps[_step].limitSeconds)
                     .arg(QString::fromStdString(until.description))
                     .arg(_screen.TopmostScene().isEmpty() ? "nothing" : _screen.TopmostScene())
                     .arg(until.seen ? "; seen instead: " + QString::fromStdString(until.seen()) : QString()));
        }
        break;
    case Phase::Settle: {
        QString moving;
        // Set to 30, the count reaches 0 on the 30th frame in this phase, and Still is first asked
        // then. Later frames take it below zero, so Still is asked on each of them until nothing
        // moves.
        if (--_settle > 0) break;
        if (Still(moving)) {
            EndStep();
        } else if (Time::timeAsDouble() - _settleStart > _steps[_step].limitSeconds) {
            Fail(QString("still moving %1 s after %2: %3")
                     .arg(_steps[_step].limitSeconds)
                     .arg(QString::fromStdString(_steps[_step].until.description), moving));
        }
        break;
    }
    }
}

// The last step may end the app: its picture is taken as the app quits.
void Tour::OnQuit()
{
    if (_finished || CheckProblems()) return;
    // A quit leaves no frames to settle in, so a condition that holds now is enough for the
    // picture. If this was not the last step, EndStep has moved on without finishing, and the line
    // below fails the tour under the next step's label.
    if (_phase == Phase::Wait && _steps[_step].until.holds(_screen)) EndStep();
    if (!_finished) Fail("the app quit before the tour ended");
}

// Reports the first problem recorded, QML's before a scene without a look. Fail sets _finished
// through Finish, so the result tells callers to stop whether the tour ended just now or earlier.
bool Tour::CheckProblems()
{
    if (!_problems.Problems().isEmpty()) {
        Fail("QML: " + _problems.Problems().first());
    } else if (const QStringList missing = _screen.ScenesWithoutLook(); !missing.isEmpty()) {
        Fail("no look for " + missing.join(", "));
    }
    return _finished;
}

void Tour::Begin()
{
    _stepStart = Time::timeAsDouble();
    const TourStep& step = _steps[_step];
    if (step.onlyIf && !step.onlyIf(_screen)) {
        std::printf("%s: skipped, not shown\n", qPrintable(StepLabel()));
        std::fflush(stdout);
        // A skipped step keeps _phase at Begin, so the next one begins on the next frame. It
        // writes no picture but keeps its number: when step 05 is skipped, the pictures go from 04
        // to 06.
        if (++_step == _steps.size()) Finish();
        return;
    }
    _phase = Phase::Act;
    Act();
}

void Tour::Act()
{
    const TourAction& action = _steps[_step].action;
    QString whyNot;
    QQuickItem* target = nullptr;
    using Kind = TourAction::Kind;
    if (action.kind == Kind::Tap || action.kind == Kind::Hold || action.kind == Kind::Press || action.kind == Kind::Drag ||
        action.kind == Kind::Swipe) {
        target = Target(whyNot);
        if (!target) {
            if (Elapsed() > _steps[_step].limitSeconds) Fail(whyNot);
            return;
        }
    }
    _phase = Phase::Wait;
    switch (action.kind) {
    case TourAction::Kind::Nothing: break;
    case TourAction::Kind::Tap: _screen.Tap(*target); break;
    case TourAction::Kind::Hold:
        _screen.Press(*target);
        _held = target;
        _holdStart = Time::timeAsDouble();
        _phase = Phase::Hold;
        break;
    case TourAction::Kind::Press:
        _screen.Press(*target);
        _held = target;
        break;
    case TourAction::Kind::Release:
        // _held is a QPointer, so it is null when no press came before and also when the pressed
        // item has been destroyed since.
        if (!_held) {
            Fail("nothing is pressed to let go of");
            return;
        }
        _screen.Release(*_held);
        _held.clear();
        break;
    case TourAction::Kind::BackKey: _screen.PressBackKey(); break;
    case TourAction::Kind::Call: action.call(); break;
    case TourAction::Kind::Drag:
        if (const QQuickItem* to = _screen.FindInTopmost(action.dragTo)) {
            _screen.Drag(*target, *to);
        } else {
            Fail("no item " + action.dragTo + " to drag to");
        }
        break;
    case TourAction::Kind::Swipe:
        // swipeBy is in parts of the item's size: (-0.5, 0) on an item 400 pixels wide drags 200
        // pixels to the left.
        _screen.DragBy(*target, QPointF(action.swipeBy.x() * target->width(), action.swipeBy.y() * target->height()));
        break;
    }
}

void Tour::EndHold()
{
    if (!_held) {
        Fail(_steps[_step].action.target + " went away while held");
        return;
    }
    _screen.Release(*_held);
    _held.clear();
    _phase = Phase::Wait;
}

// A target may appear or become enabled a few frames after its scene: the step retries until
// its limit.
QQuickItem* Tour::Target(QString& whyNot) const
{
    const QString& name = _steps[_step].action.target;
    const QString scene = _screen.TopmostScene().isEmpty() ? "nothing" : _screen.TopmostScene();
    QQuickItem* item = _screen.FindInTopmost(name);
    if (!item) {
        whyNot = QString("no item %1 in %2").arg(name, scene);
    } else if (!TourScreen::IsTouchTarget(*item)) {
        whyNot = QString("%1 in %2 is not a shown, enabled touch target").arg(name, scene);
    } else {
        return item;
    }
    return nullptr;
}

void Tour::EndStep()
{
    // Step index 6 named "shop" is written as 07-shop.png; the same two-digit number stands in
    // StepLabel, so pictures and printed lines match.
    const QString file = _folder.filePath(QString("%1-%2.png").arg(_step + 1, 2, 10, QChar('0')).arg(
        QString::fromStdString(_steps[_step].name)));
    QImage picture = Picture();
    if (_pictureWidth && picture.width() > *_pictureWidth) {
        picture = picture.scaledToWidth(*_pictureWidth, Qt::SmoothTransformation);
    }
    // Saved before the checks below, so a step that fails for its target size or looks still
    // leaves its picture to look at.
    if (!picture.save(file)) {
        Fail("cannot write " + file);
        return;
    }
    ++_pictures;
    const auto smallest = _screen.SmallestTargetMm(_targetRule.tiles);
    if (smallest && _targetRule.minimumMm) {
        // At 10 pixels per mm half a pixel is 0.05 mm: against a minimum of 7 mm, a target of 6.96
        // mm passes and one of 6.94 mm fails.
        const double minimum = _targetRule.minimumMm(_screen.TopmostScene());
        // Half a pixel of rounding is not a smaller target.
        if (*smallest + 0.5 / _screen.PixelsPerMm() < minimum) {
            Fail(QString("a touch target of %1 mm on %2 is smaller than %3 mm")
                     .arg(*smallest, 0, 'f', 1).arg(_screen.TopmostScene()).arg(minimum));
            return;
        }
    }
    // NoteMemory and CheckLooks read _step for the step's label and name, so both come before it
    // is raised. A look fault does not stop the tour here; it is counted and fails the tour in
    // CheckKnownLookFaults.
    NoteMemory();
    const bool looksRight = CheckLooks();
    std::printf("%s: %s, smallest target %s\n", qPrintable(StepLabel()), looksRight ? "ok" : "failed: looks",
                smallest ? qPrintable(QString::number(*smallest, 'f', 1) + " mm") : "none");
    std::fflush(stdout);
    _phase = Phase::Begin;
    if (++_step == _steps.size()) Finish();
}

// The app's window, with the panel's beside it at the same height when the step asks for it.
QImage Tour::Picture()
{
    QImage app = _screen.Picture();
    if (!_steps[_step].withPanel || !_panelWindow) return app;
    // The panel is brought to the app's height so both fit one image: an app of 800 by 600 and a
    // panel of 500 by 1200 give 800 + 250 = 1050 by 600. EndStep's width limit then applies to the
    // two together.
    const QImage panel = _panelWindow->grabWindow().scaledToHeight(app.height(), Qt::SmoothTransformation);
    QImage both(app.width() + panel.width(), app.height(), QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, app);
    painter.drawImage(app.width(), 0, panel);
    return both;
}

// Nothing moves: no animation of the window's runs (those that loop forever aside) and no tween
// of the engine's.
bool Tour::Still(QString& moving) const
{
    QStringList running = _screen.RunningAnimations();
    if (const std::size_t tweens = engine::Tweens::ActiveCount(); tweens > 0) {
        running.append(QString("%1 of the engine's tweens").arg(tweens));
    }
    moving = running.join(", ");
    return running.isEmpty();
}

double Tour::Elapsed() const { return Time::timeAsDouble() - _stepStart; }

QString Tour::StepLabel() const
{
    return QString("step %1 %2").arg(_step + 1, 2, 10, QChar('0')).arg(QString::fromStdString(_steps[_step].name));
}

// Ends the tour at the current step; later calls change nothing. An item still pressed is let go
// first, so the app is not left with a press under way.
void Tour::Fail(const QString& why)
{
    if (_finished) return;
    if (_held) _screen.Release(*_held);
    _failure = why;
    std::printf("%s: failed: %s\n", qPrintable(StepLabel()), qPrintable(why));
    std::fflush(stdout);
    Finish();
}

void Tour::CheckBudget()
{
    const double perPicture = _pictures > 0 ? static_cast<double>(_frames) / _pictures : 0.0;
    std::printf("tour: %llu engine frames for %d pictures, %.1f per picture", static_cast<unsigned long long>(_frames),
                _pictures, perPicture);
    if (_budget.frames > 0) std::printf(" (budget: %d per picture, %d in all)", _budget.framesPerPicture, _budget.frames);
    std::printf("\n");
    QString over;
    if (_budget.framesPerPicture > 0 && perPicture > _budget.framesPerPicture) {
        over = QString("%1 frames per picture, more than the budget of %2").arg(perPicture, 0, 'f', 1).arg(_budget.framesPerPicture);
    } else if (_budget.frames > 0 && _frames > static_cast<std::uint64_t>(_budget.frames)) {
        over = QString("%1 frames, more than the budget of %2").arg(_frames).arg(_budget.frames);
    }
    // An overrun is written to _failure only when nothing failed before, so the first cause stays
    // there. CheckMemory follows the same rule.
    if (!over.isEmpty() && _failure.isEmpty()) {
        _failure = "the tour took " + over;
        std::printf("tour: failed: %s\n", qPrintable(_failure));
    }
    CheckMemory();
    std::fflush(stdout);
}

std::vector<Tour::KnownLookFault> Tour::ParseKnownLookFaults(const QString& list, const QString& run)
{
    static const QStringList checks = {TourScreen::ClippedText, TourScreen::ElidedText, TourScreen::OverflowingText,
                                       TourScreen::ControlOutsideWindow, TourScreen::ControlUnderControl,
                                       TourScreen::CutOutMissesControl};
    std::vector<KnownLookFault> known;
    const QStringList lines = list.split('\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = lines[number - 1].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        const auto bad = [&](const QString& why) {
            return common::ArgumentError(QString("Line %1 of the known look faults %2: '%3'.").arg(number).arg(why, line).toStdString());
        };
        if (fields.size() != 4 || fields.contains(QString())) throw bad("is not <run> <step> <check> <objectName> between tabs");
        // Checked before the run is compared, so a misspelt check on a line for another run throws
        // as well.
        if (!checks.contains(fields[2])) throw bad("names no check of the tour's");
        if (fields[0] == run) known.push_back({fields[1], fields[2], fields[3]});
    }
    return known;
}

bool Tour::CheckLooks()
{
    if (!_lookRule) return true;
    const QString step = QString::fromStdString(_steps[_step].name);
    bool right = true;
    for (const TourScreen::LookFault& fault : _screen.LookFaults(*_lookRule)) {
        const KnownLookFault key{step, fault.check, fault.objectName};
        const bool known = std::find(_knownLookFaults.begin(), _knownLookFaults.end(), key) != _knownLookFaults.end();
        if (known) {
            _knownLookFaultsSeen.push_back(key);
        } else {
            right = false;
        }
        std::printf("%s: look: %s %s: %s%s\n", qPrintable(StepLabel()), qPrintable(fault.check), qPrintable(fault.objectName),
                    qPrintable(fault.detail), known ? " (known)" : "");
    }
    // Counts steps, not faults: three unknown faults in one step add 1.
    if (!right) ++_stepsWithLookFaults;
    return right;
}

// Once fixed, a known fault leaves the list.
void Tour::CheckKnownLookFaults()
{
    // A tour that failed early has not looked at its later steps, so a known fault it did not meet
    // proves nothing.
    if (!_lookRule || !_failure.isEmpty()) return;
    QStringList gone;
    for (const KnownLookFault& known : _knownLookFaults) {
        if (std::find(_knownLookFaultsSeen.begin(), _knownLookFaultsSeen.end(), known) == _knownLookFaultsSeen.end()) {
            gone.append(QString("%1 %2 %3").arg(known.step, known.check, known.objectName));
        }
    }
    if (_stepsWithLookFaults > 0) {
        _failure = _stepsWithLookFaults == 1 ? QString("1 step looks wrong") : QString("%1 steps look wrong").arg(_stepsWithLookFaults);
    } else if (!gone.isEmpty()) {
        _failure = "known look faults no longer occur (take them off the list): " + gone.join(", ");
    }
    if (!_failure.isEmpty()) std::printf("tour: failed: %s\n", qPrintable(_failure));
    std::fflush(stdout);
}

void Tour::NoteMemory()
{
    const auto memory = ProcessMemory::OfThisProcess();
    // The process's peak can only grow, so _peakStep stays at the last step that raised it: peaks
    // of 90000, 118000 and 118000 KB after three steps leave the second.
    if (!memory || memory->peakKb <= _peakKb) return;
    _peakKb = memory->peakKb;
    _peakStep = StepLabel();
}

// "tour: peak memory 118.2 MB (by step 70 toy-by-arrow), 93.1 MB at the end (budget: 150 MB)"
void Tour::CheckMemory()
{
    const auto memory = ProcessMemory::OfThisProcess();
    if (!memory) {
        std::printf("tour: peak memory unknown: the system does not tell it\n");
        if (_budget.peakMemoryMb > 0 && _failure.isEmpty()) {
            _failure = "its peak memory is unknown, so it cannot be held to the budget";
            std::printf("tour: failed: %s\n", qPrintable(_failure));
        }
        return;
    }
    const QString by = memory->peakKb > _peakKb || _peakStep.isEmpty() ? QString("by the end") : "by " + _peakStep;
    std::printf("tour: peak memory %.1f MB (%s), %.1f MB at the end", ProcessMemory::Megabytes(memory->peakKb), qPrintable(by),
                ProcessMemory::Megabytes(memory->residentKb));
    if (_budget.peakMemoryMb > 0) std::printf(" (budget: %d MB)", _budget.peakMemoryMb);
    std::printf("\n");
    if (_budget.peakMemoryMb > 0 && ProcessMemory::Megabytes(memory->peakKb) > _budget.peakMemoryMb && _failure.isEmpty()) {
        _failure = QString("the tour held %1 MB of memory at its peak, more than the budget of %2 MB")
                       .arg(ProcessMemory::Megabytes(memory->peakKb), 0, 'f', 1).arg(_budget.peakMemoryMb);
        std::printf("tour: failed: %s\n", qPrintable(_failure));
    }
}

void Tour::Finish()
{
    // _frames comes first since CheckBudget reads it, and the looks are checked before the budget
    // so that their failure is the one kept. _finished has to be set before the signal, because
    // Passed() is false without it.
    _frames = Time::frameCount() - _firstFrame;
    CheckKnownLookFaults();
    CheckBudget();
    _finished = true;
    emit finished(Passed());
}

}  // namespace toytrain::app
