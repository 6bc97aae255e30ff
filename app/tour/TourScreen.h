#pragma once

#include <optional>

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include "app/qml/DisplayMetrics.h"

namespace toytrain::app {

/// The window as the tour sees and touches it: the looks of the loaded scenes (the window's
/// `Loader`s named after their scene), their items by objectName, pointer and key events sent
/// through the window as a finger and the back key would, and its picture.
class TourScreen : public QObject {
    Q_OBJECT

public:
    /// What a person would see amiss on the topmost scene's look, said by the item's objectName
    /// (a text's: its nearest named item) and the check it fails.
    struct LookFault {
        QString check;
        QString objectName;
        QString detail;
    };
    /// The checks' facts about the app: named items that take presses to shield what lies under
    /// them (not controls), controls tiled by smaller parts (objectName prefixes), and the
    /// tutorial: its cut-out and its step cards (prefix + step) with the control each step explains.
    struct LookRule {
        QStringList shields;
        QStringList tiles;
        QString tutorialCutOut;
        QString tutorialStepPrefix;
        QStringList tutorialExplained;
    };
    /// The checks, by the names they are reported with.
    static constexpr const char* ClippedText = "clipped-text";
    static constexpr const char* ElidedText = "elided-text";
    static constexpr const char* OverflowingText = "overflowing-text";
    static constexpr const char* ControlOutsideWindow = "control-outside-window";
    static constexpr const char* ControlUnderControl = "control-under-control";
    static constexpr const char* CutOutMissesControl = "cut-out-misses-control";

    /// `sceneRoot` is the item whose children are the scenes' loaders.
    TourScreen(QQuickWindow& window, QQuickItem& sceneRoot, const DisplayMetrics& metrics);

    /// The scenes whose look is shown, bottom first.
    QStringList ShownScenes() const;
    /// The scene whose look is on top; empty when none is shown.
    QString TopmostScene() const;
    bool IsShown(const QString& scene) const;
    /// Scenes whose look failed to load or has no file.
    QStringList ScenesWithoutLook() const;
    /// True once the application began to quit.
    bool AppQuitting() const { return _quitting; }

    /// The item of that objectName in the topmost scene's look, or null.
    QQuickItem* FindInTopmost(const QString& objectName) const;
    /// The item of that objectName in the look of that scene, shown or covered, or null.
    QQuickItem* FindInScene(const QString& scene, const QString& objectName) const;
    /// A property of the look of that scene itself (the components it is given), or nothing.
    QVariant SceneProperty(const QString& scene, const char* property) const;
    /// Shown, enabled and taking pointer presses (itself, or through a pointer handler or an
    /// unnamed child item that does).
    static bool IsTouchTarget(const QQuickItem& item);

    void Press(const QQuickItem& item);
    void Release(const QQuickItem& item);
    void Tap(const QQuickItem& item);
    /// Presses the centre of `from`, moves to the centre of `to` in even steps and lets go there.
    void Drag(const QQuickItem& from, const QQuickItem& to);
    /// Presses the centre of `item`, moves by `by` (window pixels) in even steps and lets go there.
    void DragBy(const QQuickItem& item, QPointF by);
    void PressBackKey();

    /// The shorter side, in millimetres of the device, of the smallest touch target with an
    /// objectName in any shown look; absent when there is none.
    /// Items whose objectName starts with one of `tiles` are parts of one larger control that
    /// they tile (the lever's position areas) and are left out.
    std::optional<double> SmallestTargetMm(const QStringList& tiles = {}) const;
    /// The animations of the window that run, each said as "<type> on <item>": Qt Quick's
    /// animations (but for those that loop forever), transitions, Behaviors on their way to
    /// their value and flicks. Empty when the window is still.
    QStringList RunningAnimations() const;
    /// The faults of the topmost scene's look (one per item and check):
    /// - a seen text elided or cut by its line count; painted beyond its own box; beyond an
    ///   ancestor that clips (a Flickable with a shown scroll bar or indicator lets it scroll
    ///   there); beyond the window; or beyond the nearest drawn rectangle it stands on (its card,
    ///   inside the card's border);
    /// - a control (a named touch target smaller than half the window, neither a shield nor a
    ///   tile) whose seen part lies partly outside the window, or where a press on it reaches
    ///   another control first (the press goes down the items in z-order, seen ones only);
    /// - a tutorial step shown whose cut-out does not hold the control the step explains.
    /// Slack: a pixel for texts and cut-outs; for controls, overlaps within 1 mm of an edge.
    QList<LookFault> LookFaults(const LookRule& rule) const;
    QImage Picture();
    double PixelsPerMm() const;

private:
    QList<QQuickItem*> Loaders() const;
    void SendMouse(QEvent::Type type, const QQuickItem& item, Qt::MouseButtons buttons);
    void SendMouseAt(QEvent::Type type, QPointF at, Qt::MouseButtons buttons);

    QQuickWindow& _window;
    QQuickItem& _sceneRoot;
    const DisplayMetrics& _metrics;
    bool _quitting = false;
    /// The events' own clock, in milliseconds: presses lie further apart than a double click.
    quint64 _eventTime = 0;
};

}  // namespace toytrain::app
