#include "app/tour/TourScreen.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlProperty>
#include <QRegularExpression>

namespace toytrain::app {

namespace {

// QQuickLoader::Status
constexpr int LoaderReady = 1;
constexpr int LoaderError = 3;

QQuickItem* LookOf(const QQuickItem& loader) { return loader.property("item").value<QQuickItem*>(); }

QQuickItem* FindByName(QQuickItem& item, const QString& objectName)
{
    if (item.objectName() == objectName) return &item;
    for (QQuickItem* child : item.childItems()) {
        if (QQuickItem* found = FindByName(*child, objectName)) return found;
    }
    return nullptr;
}

bool TakesPresses(const QQuickItem& item)
{
    if (item.acceptedMouseButtons() != Qt::NoButton) return true;
    for (const QObject* child : item.children()) {
        if (child->inherits("QQuickPointerHandler")) return true;
    }
    // A named child is a target of its own.
    const auto childItems = item.childItems();
    return std::any_of(childItems.begin(), childItems.end(),
                       [](const QQuickItem* child) { return child->objectName().isEmpty() && TakesPresses(*child); });
}

bool IsSeen(const QQuickItem& item)
{
    for (const QQuickItem* at = &item; at; at = at->parentItem()) {
        if (at->opacity() <= 0) return false;
    }
    return item.isVisible() && item.width() > 0 && item.height() > 0;
}

/// What an animation animates: the nearest named item above it, or the nearest item's type.
QString OwnerOf(const QObject& object)
{
    const QObject* at = object.parent();
    while (at && (at->objectName().isEmpty() || !qobject_cast<const QQuickItem*>(at))) at = at->parent();
    if (at) return at->objectName();
    for (at = object.parent(); at; at = at->parent()) {
        if (qobject_cast<const QQuickItem*>(at)) return at->metaObject()->className();
    }
    return "nothing";
}

/// The animation runs, and ends by itself: looping forever is a look, not a change on its way.
/// Animations in a group, a transition or a Behavior are told by those.
bool AnimationRuns(const QObject& animation)
{
    const QObject* parent = animation.parent();
    if (parent && (parent->inherits("QQuickAnimationGroup") || parent->inherits("QQuickTransition") ||
                   parent->inherits("QQuickBehavior"))) {
        return false;
    }
    return animation.property("running").toBool() && animation.property("loops").toInt() >= 0;
}

/// A Behavior runs while its property is not yet at the value it heads for.
bool BehaviorRuns(const QObject& behavior)
{
    const QVariant target = behavior.property("targetValue");
    const auto property = behavior.property("targetProperty").value<QQmlProperty>();
    if (!target.isValid() || !property.isValid() || !behavior.property("enabled").toBool()) return false;
    QVariant now = property.read();
    if (now.metaType() != target.metaType() && now.canConvert(target.metaType())) now.convert(target.metaType());
    return now != target;
}

void CollectRunning(const QObject& object, QStringList& running)
{
    const char* kind = nullptr;
    if (object.inherits("QQuickAbstractAnimation")) {
        if (AnimationRuns(object)) kind = object.metaObject()->className();
    } else if (object.inherits("QQuickTransition")) {
        if (object.property("running").toBool()) kind = "Transition";
    } else if (object.inherits("QQuickBehavior")) {
        if (BehaviorRuns(object)) kind = "Behavior";
    } else if (object.inherits("QQuickFlickable")) {
        if (object.property("moving").toBool()) kind = "flick";
    }
    if (kind) {
        const QString name = QString(kind).remove("QQuick").remove(QRegularExpression("_QML.*$"));
        running.append(name + " on " + OwnerOf(object));
    }
    for (const QObject* child : object.children()) CollectRunning(*child, running);
    // Items whose parent item is not their parent object (a Loader's look) are reached as items.
    if (const auto* item = qobject_cast<const QQuickItem*>(&object)) {
        for (const QQuickItem* child : item->childItems()) {
            if (child->parent() != &object) CollectRunning(*child, running);
        }
    }
}

QPointF CentreOf(const QQuickItem& item) { return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)); }

}  // namespace

TourScreen::TourScreen(QQuickWindow& window, QQuickItem& sceneRoot, const DisplayMetrics& metrics)
    : _window(window), _sceneRoot(sceneRoot), _metrics(metrics)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { _quitting = true; });
}

QList<QQuickItem*> TourScreen::Loaders() const
{
    QList<QQuickItem*> loaders;
    for (QQuickItem* child : _sceneRoot.childItems()) {
        if (child->inherits("QQuickLoader")) loaders.append(child);
    }
    std::stable_sort(loaders.begin(), loaders.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return loaders;
}

QStringList TourScreen::ShownScenes() const
{
    QStringList scenes;
    for (const QQuickItem* loader : Loaders()) {
        if (loader->property("status").toInt() == LoaderReady && LookOf(*loader)) scenes.append(loader->objectName());
    }
    return scenes;
}

QString TourScreen::TopmostScene() const
{
    const QStringList scenes = ShownScenes();
    return scenes.isEmpty() ? QString() : scenes.last();
}

bool TourScreen::IsShown(const QString& scene) const { return ShownScenes().contains(scene); }

QStringList TourScreen::ScenesWithoutLook() const
{
    QStringList scenes;
    for (const QQuickItem* loader : Loaders()) {
        const bool failed = loader->property("status").toInt() == LoaderError;
        if (failed || loader->property("source").toUrl().isEmpty()) scenes.append(loader->objectName());
    }
    return scenes;
}

QQuickItem* TourScreen::FindInTopmost(const QString& objectName) const
{
    const auto loaders = Loaders();
    for (auto at = loaders.rbegin(); at != loaders.rend(); ++at) {
        if (QQuickItem* look = LookOf(**at)) return FindByName(*look, objectName);
    }
    return nullptr;
}

QQuickItem* TourScreen::FindInScene(const QString& scene, const QString& objectName) const
{
    for (const QQuickItem* loader : Loaders()) {
        if (loader->objectName() != scene) continue;
        if (QQuickItem* look = LookOf(*loader)) return FindByName(*look, objectName);
    }
    return nullptr;
}

QVariant TourScreen::SceneProperty(const QString& scene, const char* property) const
{
    for (const QQuickItem* loader : Loaders()) {
        if (loader->objectName() != scene) continue;
        if (const QQuickItem* look = LookOf(*loader)) return look->property(property);
    }
    return {};
}

bool TourScreen::IsTouchTarget(const QQuickItem& item) { return IsSeen(item) && item.isEnabled() && TakesPresses(item); }

void TourScreen::SendMouse(QEvent::Type type, const QQuickItem& item, Qt::MouseButtons buttons)
{
    SendMouseAt(type, CentreOf(item), buttons);
}

void TourScreen::SendMouseAt(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Two taps on one place are two taps, not a double click; moves come a frame apart.
    _eventTime += type == QEvent::MouseButtonPress ? QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1 : 16;
    QMouseEvent event(type, at, at, _window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    event.setTimestamp(_eventTime);
    QCoreApplication::sendEvent(&_window, &event);
}

void TourScreen::Press(const QQuickItem& item) { SendMouse(QEvent::MouseButtonPress, item, Qt::LeftButton); }

void TourScreen::Release(const QQuickItem& item) { SendMouse(QEvent::MouseButtonRelease, item, Qt::NoButton); }

void TourScreen::Tap(const QQuickItem& item)
{
    Press(item);
    Release(item);
}

void TourScreen::Drag(const QQuickItem& from, const QQuickItem& to) { DragBy(from, CentreOf(to) - CentreOf(from)); }

void TourScreen::DragBy(const QQuickItem& item, QPointF by)
{
    // Small steps, as a finger's moves arrive.
    constexpr int Steps = 16;
    const QPointF start = CentreOf(item);
    SendMouseAt(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= Steps; ++step) SendMouseAt(QEvent::MouseMove, start + by * step / Steps, Qt::LeftButton);
    SendMouseAt(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
}

void TourScreen::PressBackKey()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&_window, &press);
    QCoreApplication::sendEvent(&_window, &release);
}

std::optional<double> TourScreen::SmallestTargetMm(const QStringList& tiles) const
{
    std::optional<double> smallest;
    const QRectF window(0, 0, _window.width(), _window.height());
    const std::function<void(const QQuickItem&)> visit = [&](const QQuickItem& item) {
        if (!item.isVisible()) return;
        const QRectF rect = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
        const auto isTile = [&] {
            return std::any_of(tiles.begin(), tiles.end(), [&](const QString& tile) { return item.objectName().startsWith(tile); });
        };
        if (!item.objectName().isEmpty() && rect.intersects(window) && IsTouchTarget(item) && !isTile()) {
            const double side = std::min(rect.width(), rect.height()) / _metrics.pixelsPerMm();
            smallest = std::min(smallest.value_or(side), side);
        }
        for (const QQuickItem* child : item.childItems()) visit(*child);
    };
    for (const QQuickItem* loader : Loaders()) {
        if (const QQuickItem* look = LookOf(*loader)) visit(*look);
    }
    return smallest;
}

QStringList TourScreen::RunningAnimations() const
{
    QStringList running;
    if (const QQuickItem* content = _window.contentItem()) CollectRunning(*content, running);
    return running;
}

QImage TourScreen::Picture() { return _window.grabWindow(); }

double TourScreen::PixelsPerMm() const { return _metrics.pixelsPerMm(); }

}  // namespace toytrain::app
