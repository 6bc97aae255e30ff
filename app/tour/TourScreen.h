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
