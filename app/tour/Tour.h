#pragma once

#include <functional>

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
/// game seconds), lets a few frames settle, writes `<folder>/NN-<step>.png` and prints
/// "step NN <step>: ok, smallest target <x> mm". Any QML warning or error, or a scene without a
/// look, ends the tour as a failure. Frames come from the engine (a hook in the persistent scene); the tour's work runs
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

    /// Frames between a step's condition holding and its picture: the longest slide (0.4 s) ends first.
    static constexpr int SettleFrames = 30;

    /// `problems` has recorded since before the window's QML was loaded.
    Tour(TourScreen& screen, const QmlProblemRecorder& problems, std::vector<TourStep> steps, QDir folder,
         QObject* parent = nullptr);
    ~Tour() override;

    /// Without a rule, targets are measured and printed but not held to a size.
    void SetTargetRule(TargetRule rule) { _targetRule = std::move(rule); }
    /// The simulator panel's window, for the steps whose picture shows it.
    void SetPanelWindow(QQuickWindow* window) { _panelWindow = window; }
    /// Starts with the next engine frame.
    void Start();
    bool Finished() const { return _finished; }
    bool Passed() const { return _finished && _failure.isEmpty(); }
    /// 0 after every step passed, 1 otherwise.
    int ExitCode() const { return Passed() ? 0 : 1; }
    const QString& Failure() const { return _failure; }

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
    void Fail(const QString& why);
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
    bool _started = false;
    bool _finished = false;
    QString _failure;
    TargetRule _targetRule;
    QPointer<QQuickWindow> _panelWindow;
    common::WeakSelf<Tour> _self{this};
};

}  // namespace toytrain::app
