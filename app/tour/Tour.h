#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QQuickItem>

#include "app/tour/QmlProblemRecorder.h"
#include "app/tour/TourScreen.h"
#include "app/tour/TourStep.h"
#include "common/WeakSelf.h"

namespace toytrain::app {

/// Walks the app through a table of steps, one check per engine frame: each step acts (a tap,
/// a hold, the back key, a call), waits until its condition holds (failing after its limit of
/// game seconds), then until every animation has ended (Qt Quick's, but for those that loop
/// forever, and the engine's tweens; failing after the same limit), writes
/// `<folder>/NN-<step>.png` and prints "step NN <step>: ok, smallest target <x> mm" (with a look
/// rule, each look fault on a line before it, and "failed: looks" for a fault not known). At the end
/// it prints its frames per picture and fails when they exceed its budget. Any QML warning or
/// error, or a scene without a look, ends the tour as a failure. Frames come from the engine (a hook in the persistent scene); the tour's work runs
/// after the frame, outside the engine's tick, so that pictures never re-enter the frame loop.
class Tour : public QObject {
    Q_OBJECT

public:
    /// The least size of a touch target on the screen a step ends on (by its topmost scene), and
    /// the controls tiled by smaller parts (objectName prefixes) that count as one.
    struct TargetRule {
        std::function<double(const QString& topmostScene)> minimumMm;
        QStringList tiles;
    };

    /// How many engine frames the tour may take: per picture on average, and in all. A step that
    /// waits far longer than it must shows in the first, a tour of too many steps in the second.
    /// And the most memory the process may have held in RAM by the end (0: not held to any).
    struct Budget {
        int framesPerPicture = 0;
        int frames = 0;
        int peakMemoryMb = 0;
    };

    /// A look fault the tour knows of and reports as known: by step name, check and objectName.
    struct KnownLookFault {
        QString step;
        QString check;
        QString objectName;
        bool operator==(const KnownLookFault&) const = default;
    };
    /// The faults of `run` ("en", "tablet.ja") in a list of lines "<run>\t<step>\t<check>\t<objectName>";
    /// lines starting with '#' and empty ones are comments. Throws common::ArgumentError naming
    /// the line when one has another shape or an unknown check.
    static std::vector<KnownLookFault> ParseKnownLookFaults(const QString& list, const QString& run);

    /// Frames between a step's condition holding and its picture at the least (half a second:
    /// the longest slide, 0.4 s, and the moves the screens' components make frame by frame end
    /// first); the picture then waits on until no animation runs.
    static constexpr int SettleFrames = 30;

    /// `problems` has recorded since before the window's QML was loaded.
    Tour(TourScreen& screen, const QmlProblemRecorder& problems, std::vector<TourStep> steps, QDir folder,
         QObject* parent = nullptr);
    ~Tour() override;

    /// Without a rule, targets are measured and printed but not held to a size.
    void SetTargetRule(TargetRule rule) { _targetRule = std::move(rule); }
    /// With a rule, each step's picture is checked for what a person would see amiss
    /// (`TourScreen::LookFaults`): each fault fails the step, but for the known ones; the tour
    /// goes on to its end and fails then, as it does when a known fault no longer occurs.
    void SetLookRule(TourScreen::LookRule rule, std::vector<KnownLookFault> known = {})
    {
        _lookRule = std::move(rule);
        _knownLookFaults = std::move(known);
    }
    /// Without a budget, the frames are counted and printed but not held to one.
    void SetBudget(Budget budget) { _budget = budget; }
    /// The simulator panel's window, for the steps whose picture shows it.
    void SetPanelWindow(QQuickWindow* window) { _panelWindow = window; }
    /// Pictures are saved scaled down to this width (smoothly), not at the window's size.
    void SetPictureWidth(int width) { _pictureWidth = width; }
    /// Starts with the next engine frame.
    void Start();
    bool Finished() const { return _finished; }
    bool Passed() const { return _finished && _failure.isEmpty(); }
    /// 0 after every step passed, 1 otherwise.
    int ExitCode() const { return Passed() ? 0 : 1; }
    const QString& Failure() const { return _failure; }
    /// Engine frames from the start to the end, and pictures written.
    std::uint64_t Frames() const { return _frames; }
    int Pictures() const { return _pictures; }

signals:
    void finished(bool passed);

private:
    enum class Phase { Begin, Act, Hold, Wait, Settle };

    void OnFrame();
    void OnQuit();
    bool CheckProblems();
    void Begin();
    void Act();
    void EndHold();
    void EndStep();
    QQuickItem* Target(QString& whyNot) const;
    QImage Picture();
    double Elapsed() const;
    QString StepLabel() const;
    bool Still(QString& moving) const;
    void Fail(const QString& why);
    void CheckBudget();
    /// Prints the step's look faults; false when one is not known.
    bool CheckLooks();
    void CheckKnownLookFaults();
    void NoteMemory();
    void CheckMemory();
    void Finish();

    TourScreen& _screen;
    std::vector<TourStep> _steps;
    QDir _folder;
    const QmlProblemRecorder& _problems;
    std::size_t _step = 0;
    Phase _phase = Phase::Begin;
    double _stepStart = 0;
    double _holdStart = 0;
    QPointer<QQuickItem> _held;
    int _settle = 0;
    double _settleStart = 0;
    std::uint64_t _firstFrame = 0;
    std::uint64_t _frames = 0;
    int _pictures = 0;
    Budget _budget;
    // The highest peak of memory seen after a step, and the step that raised it last.
    std::int64_t _peakKb = 0;
    QString _peakStep;
    bool _started = false;
    bool _finished = false;
    QString _failure;
    TargetRule _targetRule;
    std::optional<TourScreen::LookRule> _lookRule;
    std::vector<KnownLookFault> _knownLookFaults;
    std::vector<KnownLookFault> _knownLookFaultsSeen;
    int _stepsWithLookFaults = 0;
    QPointer<QQuickWindow> _panelWindow;
    std::optional<int> _pictureWidth;
    common::WeakSelf<Tour> _self{this};
};

}  // namespace toytrain::app
