/*
 * Sees and works a window's scenes from outside: it finds items by objectName, sends mouse and key
 * events, and reports what is shown, moving or drawn amiss. Loaders gives the scenes in drawing
 * order, and the scene queries start from it. Input goes straight to the window through sendEvent,
 * so its handlers have run when a call returns; the made-up clock _eventTime runs on from one
 * mouse event to the next. LookFaults gathers texts and controls in one walk over the topmost
 * scene, then asks PressTakers who would get a press at points on each control.
 */
#include "app/tour/TourScreen.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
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

/// A text accepts presses for the links it may hold: it is no target for them.
bool AcceptsPresses(const QQuickItem& item)
{
    return item.acceptedMouseButtons() != Qt::NoButton && !item.inherits("QQuickText");
}

// An item is a target through its own buttons, a pointer handler among its children, or an unnamed
// item inside it: a named button around an unnamed MouseArea counts, at any depth of unnamed
// items.
bool TakesPresses(const QQuickItem& item)
{
    if (AcceptsPresses(item)) return true;
    for (const QObject* child : item.children()) {
        if (child->inherits("QQuickPointerHandler")) return true;
    }
    // A named child is a target of its own.
    const auto childItems = item.childItems();
    return std::any_of(childItems.begin(), childItems.end(),
                       [](const QQuickItem* child) { return child->objectName().isEmpty() && TakesPresses(*child); });
}

// isVisible already takes hidden ancestors into account, but opacity gives the item's own value,
// so a parent faded to 0 is found by walking up.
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
    // An endless animation has a negative loop count, so the test for zero or more leaves it out.
    return animation.property("running").toBool() && animation.property("loops").toInt() >= 0;
}

/// A Behavior runs while its property is not yet at the value it heads for.
bool BehaviorRuns(const QObject& behavior)
{
    const QVariant target = behavior.property("targetValue");
    const auto property = behavior.property("targetProperty").value<QQmlProperty>();
    if (!target.isValid() || !property.isValid() || !behavior.property("enabled").toBool()) return false;
    QVariant now = property.read();
    // The two may be held in different types, such as an int and a real; the current value is
    // brought to the target's type so that the values are compared.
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
        // QQuickNumberAnimation_QML_12 becomes NumberAnimation: the prefix goes, and so does the
        // ending the QML engine adds to types extended in QML. On an item named play the entry
        // reads "NumberAnimation on play".
        const QString name = QString(kind).remove("QQuick").remove(QRegularExpression("_QML.*$"));
        running.append(name + " on " + OwnerOf(object));
    }
    for (const QObject* child : object.children()) CollectRunning(*child, running);
    // Items whose parent item is not their parent object (a Loader's look) are reached as items.
    if (const auto* item = qobject_cast<const QQuickItem*>(&object)) {
        for (const QQuickItem* child : item->childItems()) {
            // Children whose parent object is this one were visited by the loop above; visiting
            // them again would list their animations twice.
            if (child->parent() != &object) CollectRunning(*child, running);
        }
    }
}

QPointF CentreOf(const QQuickItem& item) { return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)); }

QRectF SceneRect(const QQuickItem& item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); }

/// `inner` lies within `outer` but for `slack` pixels on each side.
bool Within(const QRectF& inner, const QRectF& outer, double slack)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

/// The item's objectName, or its nearest named ancestor's.
QString NameOf(const QQuickItem& item)
{
    for (const QQuickItem* at = &item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) return at->objectName();
    }
    return item.metaObject()->className();
}

bool IsAncestor(const QQuickItem& ancestor, const QQuickItem& item)
{
    for (const QQuickItem* at = item.parentItem(); at; at = at->parentItem()) {
        if (at == &ancestor) return true;
    }
    return false;
}

/// A Flickable that shows it scrolls: its content is larger than it and a scroll bar or
/// indicator of its own is seen.
bool ShowsItScrolls(const QQuickItem& flickable)
{
    const bool larger = flickable.property("contentHeight").toReal() > flickable.height() + 1 ||
                        flickable.property("contentWidth").toReal() > flickable.width() + 1;
    if (!larger) return false;
    const auto children = flickable.childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) {
        return (child->inherits("QQuickScrollBar") || child->inherits("QQuickScrollIndicator")) && IsSeen(*child);
    });
}

/// The nearest ancestor drawn as a filled or bordered rectangle: the card a text stands on.
const QQuickItem* CardOf(const QQuickItem& item, double& border)
{
    for (const QQuickItem* at = item.parentItem(); at; at = at->parentItem()) {
        if (!at->inherits("QQuickRectangle") || at->width() <= 0 || at->height() <= 0) continue;
        const auto fill = at->property("color").value<QColor>();
        const QObject* pen = at->property("border").value<QObject*>();
        // border is rewritten for each rectangle looked at, so it belongs to the result only when
        // a card is returned. A pen with a fully transparent colour counts as no border, and a
        // rectangle with neither fill nor border is passed over.
        border = pen ? pen->property("width").toReal() : 0.0;
        if (pen && pen->property("color").value<QColor>().alpha() == 0) border = 0;
        if (fill.alpha() > 0 || border > 0) return at;
    }
    return nullptr;
}

/// About where a text's letters are (scene): from its first line's tallest letter to its last
/// line's lowest, by the font; the room lines leave above and below them is not seen.
QRectF InkOf(const QQuickItem& text, const QRectF& painted)
{
    const QRectF local = text.boundingRect();
    const int lines = text.property("lineCount").toInt();
    if (lines < 1 || local.height() <= 0) return painted;
    const QFontMetricsF metrics(text.property("font").value<QFont>());
    const double scale = painted.height() / local.height();
    // A rich text's lines are not known here: only the room a proportional line height leaves
    // below the last line is taken off.
    if (text.property("textFormat").toInt() == Qt::RichText) {
        const bool proportional = text.property("lineHeightMode").toInt() == 0;
        // A line height of 1.5 with a font 20 high leaves (1.5 - 1) * 20 = 10 below the last line,
        // which is taken off at the text's scale.
        const double room = proportional ? std::max(0.0, text.property("lineHeight").toReal() - 1) * metrics.height() : 0.0;
        return painted.adjusted(0, 0, 0, -room * scale);
    }
    const QRectF letters = metrics.tightBoundingRect(text.property("text").toString().simplified());
    const double line = local.height() / lines;
    // Font rectangles are measured from the baseline, with up negative, so the ascent turns them
    // into distances from a line's top. Three lines in a height of 60, ascent 15, letters from -11
    // to 4: top is 15 - 11 = 4, bottom is 2 * 20 + 15 + 4 = 59.
    const double top = std::max(0.0, metrics.ascent() + letters.top());
    const double bottom = std::min(local.height(), (lines - 1) * line + metrics.ascent() + letters.bottom());
    return QRectF(painted.left(), painted.top() + top * scale, painted.width(), std::max(0.0, bottom - top) * scale);
}

// Reports at most one fault for a text, the first that applies: elided, larger than its box, cut
// by a clipping ancestor, off the window, over its card's edge. An empty text or one wholly
// outside the window has none.
void TextFaults(const QQuickItem& item, const QRectF& window, QList<TourScreen::LookFault>& faults)
{
    constexpr double Slack = 1.0;
    const QString text = item.property("text").toString();
    if (text.isEmpty()) return;
    const QRectF painted = item.mapRectToScene(item.boundingRect());
    if (!painted.intersects(window)) return;
    const QRectF ink = InkOf(item, painted);
    const QString name = NameOf(item);
    const QString plain = text.simplified();
    const QString quoted = "\"" + (plain.size() > 40 ? plain.left(37) + "..." : plain) + "\"";
    const auto add = [&](const char* check, const QString& why) { faults.append({check, name, quoted + " " + why}); };
    if (item.property("truncated").toBool()) {
        add(TourScreen::ElidedText, "is elided or cut to its lines");
        return;
    }
    // Its letters against its box: their width (an outline drawn round them aside), and where
    // its lines put them.
    const double contentWidth = item.property("contentWidth").toReal();
    const double contentHeight = item.property("contentHeight").toReal();
    const QRectF box = SceneRect(item);
    if (contentWidth > item.width() + Slack || ink.top() < box.top() - Slack || ink.bottom() > box.bottom() + Slack) {
        // A text that clips itself loses what lies outside its box; one that does not draws on
        // over its surroundings. That decides which check is named.
        add(item.clip() ? TourScreen::ClippedText : TourScreen::OverflowingText,
            QString("is %1 by %2 in a box of %3 by %4")
                .arg(contentWidth, 0, 'f', 0).arg(contentHeight, 0, 'f', 0)
                .arg(item.width(), 0, 'f', 0).arg(item.height(), 0, 'f', 0));
        return;
    }
    // Of a text in a scroll view that shows it scrolls, only what the view shows is seen.
    QRectF seen = ink;
    for (const QQuickItem* at = item.parentItem(); at; at = at->parentItem()) {
        if (!at->clip()) continue;
        // The walk ends at the first view that shows it scrolls: what it hides can be scrolled to,
        // so the tests below go by the visible part alone. A clipping Flickable without a visible
        // scroll bar or indicator is treated like other clipping items.
        if (at->inherits("QQuickFlickable") && ShowsItScrolls(*at)) {
            seen &= SceneRect(*at);
            break;
        }
        if (!Within(ink, SceneRect(*at), Slack)) {
            const QRectF clip = SceneRect(*at);
            add(TourScreen::ClippedText, QString("is clipped by %1 (its letters %2,%3 to %4,%5; %1 %6,%7 to %8,%9)")
                                             .arg(NameOf(*at)).arg(ink.left(), 0, 'f', 0).arg(ink.top(), 0, 'f', 0)
                                             .arg(ink.right(), 0, 'f', 0).arg(ink.bottom(), 0, 'f', 0)
                                             .arg(clip.left(), 0, 'f', 0).arg(clip.top(), 0, 'f', 0)
                                             .arg(clip.right(), 0, 'f', 0).arg(clip.bottom(), 0, 'f', 0));
            return;
        }
    }
    if (!Within(seen, window, Slack)) {
        add(TourScreen::ClippedText, "runs off the window");
        return;
    }
    // On its card the letters count, not the room their lines leave above and below them.
    double border = 0;
    if (const QQuickItem* card = CardOf(item, border)) {
        // A card from 0 to 100 with a border of 2 leaves 2 to 98 inside; with the slack, letters
        // from 1 to 99 still pass.
        const QRectF inside = SceneRect(*card).adjusted(border, border, -border, -border);
        if (!Within(seen, inside, Slack)) add(TourScreen::OverflowingText, "runs over the edge of " + NameOf(*card));
    }
}

/// Takes a press itself: accepts mouse buttons or has a pointer handler.
bool TakesPressesItself(const QQuickItem& item)
{
    // Child items are left out, unlike in TakesPresses, because PressTakers visits them one by one
    // and needs to know which one takes the press.
    if (AcceptsPresses(item)) return true;
    const auto children = item.children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* child) { return child->inherits("QQuickPointerHandler"); });
}

/// The seen, enabled items that would take a press at `at` (scene), topmost first, as the
/// window hands a press down: children above their parent by z and order, clipping items
/// leaving out what lies outside them.
void PressTakers(const QQuickItem& item, QPointF at, QList<const QQuickItem*>& takers)
{
    if (!item.isVisible() || !item.isEnabled() || item.opacity() <= 0) return;
    const QPointF local = item.mapFromScene(at);
    // A clipping item away from the point rules out its whole branch. Without clip the children
    // are still searched, since they may stick out beyond their parent.
    if (item.clip() && !item.contains(local)) return;
    QList<QQuickItem*> children = item.childItems();
    // The stable sort keeps siblings of equal z in child order, and walking it backwards takes the
    // later one first: A and B at 0 and C at 1 are visited as C, B, A. Children with a negative z
    // lie behind their parent, so they come after it.
    std::stable_sort(children.begin(), children.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->z() >= 0) PressTakers(**child, at, takers);
    }
    if (TakesPressesItself(item) && item.contains(local)) takers.append(&item);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->z() < 0) PressTakers(**child, at, takers);
    }
}

/// The part of the item not cut away by the items above it that clip.
QRectF SeenPart(const QQuickItem& item)
{
    // Ends up empty when the clipping ancestors leave nothing of the item. The window's own edges
    // are not taken into account here; LookFaults tests a control against those apart.
    QRectF rect = SceneRect(item);
    for (const QQuickItem* at = item.parentItem(); at; at = at->parentItem()) {
        if (at->clip()) rect &= SceneRect(*at);
    }
    return rect;
}

}  // namespace

TourScreen::TourScreen(QQuickWindow& window, QQuickItem& sceneRoot, const DisplayMetrics& metrics)
    : _window(window), _sceneRoot(sceneRoot), _metrics(metrics)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { _quitting = true; });
}

QList<QQuickItem*> TourScreen::Loaders() const
{
    QList<QQuickItem*> loaders;
    // Scenes are the Loaders directly under the scene root, lowest z first. The stable sort leaves
    // equal z in child order, as they are drawn, so the last one is the topmost; callers after the
    // top walk the list backwards.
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
        // A Loader still loading has a source and no error, so it is not listed; one that failed
        // or was given no source is.
        if (failed || loader->property("source").toUrl().isEmpty()) scenes.append(loader->objectName());
    }
    return scenes;
}

QQuickItem* TourScreen::FindInTopmost(const QString& objectName) const
{
    const auto loaders = Loaders();
    for (auto at = loaders.rbegin(); at != loaders.rend(); ++at) {
        // The search ends at the topmost scene with a look, found or not: an item of that name in
        // a scene below it gives null, so covered scenes are not acted on.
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
    // The centre is worked out anew for each event, so a release goes to where the item is by
    // then, not to where it was pressed.
    SendMouseAt(type, CentreOf(item), buttons);
}

void TourScreen::SendMouseAt(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    // A move has no button of its own; the held one stands in buttons, which tells the state after
    // the event. That is why a release is sent with NoButton there.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Two taps on one place are two taps, not a double click; moves come a frame apart.
    _eventTime += type == QEvent::MouseButtonPress ? QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1 : 16;
    QMouseEvent event(type, at, at, _window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    // With a double-click interval of 400 ms a press adds 401 and its release 16, so the next
    // press is stamped 417 ms after the last one, however quickly the two are sent.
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
    // Taken once, so an item that follows the pointer does not shift the path. For by = (160, 0)
    // the 16 moves come 10 pixels apart, the last at the full distance, and the release is at the
    // same place. All of it is sent within one call.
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
    // Walks the look of each loaded scene, not just the topmost; the result stays empty when no
    // target passes the tests.
    const std::function<void(const QQuickItem&)> visit = [&](const QQuickItem& item) {
        if (!item.isVisible()) return;
        const QRectF rect = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
        const auto isTile = [&] {
            return std::any_of(tiles.begin(), tiles.end(), [&](const QString& tile) { return item.objectName().startsWith(tile); });
        };
        // An item left out here, for having no name or being a tile, still has its children
        // visited below.
        if (!item.objectName().isEmpty() && rect.intersects(window) && IsTouchTarget(item) && !isTile()) {
            // The shorter side counts: 96 by 60 pixels at 10 pixels per mm is a target of 6 mm.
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

QList<TourScreen::LookFault> TourScreen::LookFaults(const LookRule& rule) const
{
    QList<LookFault> faults;
    const auto loaders = Loaders();
    QQuickItem* look = nullptr;
    for (auto at = loaders.rbegin(); at != loaders.rend() && !look; ++at) look = LookOf(**at);
    if (!look) return faults;
    const QRectF window(0, 0, _window.width(), _window.height());
    const double mm = _metrics.pixelsPerMm();
    const auto named = [](const QStringList& prefixes, const QString& name) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& prefix) { return name.startsWith(prefix); });
    };

    // A panel holding controls takes the presses beside them: it is no control.
    const std::function<bool(const QQuickItem&)> holdsControls = [&](const QQuickItem& item) {
        const auto children = item.childItems();
        return std::any_of(children.begin(), children.end(), [&](const QQuickItem* child) {
            return (!child->objectName().isEmpty() && IsTouchTarget(*child)) || holdsControls(*child);
        });
    };
    // Texts, and the controls.
    QList<const QQuickItem*> controls;
    const std::function<void(const QQuickItem&)> visit = [&](const QQuickItem& item) {
        if (!item.isVisible() || item.opacity() <= 0) return;
        if (item.inherits("QQuickText")) TextFaults(item, window, faults);
        const QRectF rect = SceneRect(item);
        // An item covering half the window or more is taken for a backdrop: in a window of 800 by
        // 600 that begins at 240000 square pixels, such as 600 by 400. Its children are still
        // visited.
        const bool modal = rect.width() * rect.height() >= window.width() * window.height() / 2;
        if (!item.objectName().isEmpty() && !modal && rect.intersects(window) && IsTouchTarget(item) &&
            !rule.shields.contains(item.objectName()) && !named(rule.tiles, item.objectName()) && !holdsControls(item)) {
            controls.append(&item);
        }
        for (const QQuickItem* child : item.childItems()) visit(*child);
    };
    visit(*look);

    const auto controlOf = [&](const QQuickItem* taker) -> const QQuickItem* {
        for (const QQuickItem* at = taker; at; at = at->parentItem()) {
            // The nearest named item decides: if it is not among the controls, the press belongs
            // to none, even when a control lies further up.
            if (!at->objectName().isEmpty()) return controls.contains(at) ? at : nullptr;
        }
        return nullptr;
    };
    for (const QQuickItem* control : controls) {
        const QRectF seen = SeenPart(*control);
        if (seen.isEmpty()) continue;
        if (!Within(seen, window, 1.0)) {
            faults.append({ControlOutsideWindow, control->objectName(), "lies partly outside the window"});
        }
        // Presses on a grid over the control, 1 mm in from its edges.
        const double inX = std::min(mm, seen.width() / 4);
        const double inY = std::min(mm, seen.height() / 4);
        // The margin is at most a quarter of each side, so a small control keeps something to
        // probe: at 10 pixels per mm, a width of 20 loses 5 on each side and leaves 10.
        const QRectF probed = seen.adjusted(inX, inY, -inX, -inY);
        constexpr int Grid = 5;
        const QQuickItem* over = nullptr;
        // Goes through 5 by 5 points row by row until one is found covered: i = 7 is column 2 of
        // row 1, halfway across and a quarter down.
        for (int i = 0; i < Grid * Grid && !over; ++i) {
            const QPointF at(probed.left() + probed.width() * (i % Grid) / (Grid - 1),
                             probed.top() + probed.height() * (i / Grid) / (Grid - 1));
            QList<const QQuickItem*> takers;
            for (auto loader = loaders.rbegin(); loader != loaders.rend(); ++loader) {
                if (const QQuickItem* shown = LookOf(**loader)) PressTakers(*shown, at, takers);
            }
            // The first press-taker above it is another control's, and nothing between shields it.
            const QQuickItem* first = nullptr;
            for (const QQuickItem* taker : takers) {
                // Takers come topmost first. Reaching the control, or an item inside or around it,
                // settles the point: whatever control was met before lies over it, and null means
                // the press gets through.
                if (taker == control || IsAncestor(*control, *taker) || IsAncestor(*taker, *control)) {
                    over = first;
                    break;
                }
                const QQuickItem* other = controlOf(taker);
                const bool related = other && (IsAncestor(*other, *control) || IsAncestor(*control, *other));
                // An item that belongs to no control, such as a shield, or one whose control is
                // nested with this one, ends the search with over still null, so the point counts
                // as uncovered.
                if (!other || related) break;
                if (!first) first = other;
            }
        }
        if (over) faults.append({ControlUnderControl, control->objectName(), "lies under " + over->objectName()});
    }

    // The tutorial's cut-out round the control its shown step explains.
    for (int step = 0; step < rule.tutorialExplained.size(); ++step) {
        // The position in tutorialExplained gives the card's name: entry 2 belongs to the card
        // named tutorialStepPrefix followed by 2. Steps whose card is not seen are passed over, so
        // a scene without the tutorial adds no fault.
        const QQuickItem* card = FindByName(*look, rule.tutorialStepPrefix + QString::number(step));
        if (!card || !IsSeen(*card)) continue;
        const QString& explained = rule.tutorialExplained[step];
        const QQuickItem* cutOut = FindByName(*look, rule.tutorialCutOut);
        const QQuickItem* control = FindByName(*look, explained);
        if (!cutOut || !IsSeen(*cutOut)) {
            faults.append({CutOutMissesControl, explained, "has no cut-out " + rule.tutorialCutOut});
        } else if (!control || !IsSeen(*control)) {
            faults.append({CutOutMissesControl, explained, "is not shown in step " + QString::number(step)});
        } else if (const QRectF covered = SeenPart(*control) & SceneRect(*card);
                   covered.width() > 1.0 && covered.height() > 1.0) {
            faults.append({CutOutMissesControl, explained, "is covered by the step's card " + card->objectName()});
        } else if (!Within(SeenPart(*control), SceneRect(*cutOut), 1.0)) {
            const QRectF c = SeenPart(*control);
            const QRectF o = SceneRect(*cutOut);
            faults.append({CutOutMissesControl, explained,
                           QString("at %1,%2 %3x%4 is not inside the cut-out at %5,%6 %7x%8")
                               .arg(c.x(), 0, 'f', 0).arg(c.y(), 0, 'f', 0).arg(c.width(), 0, 'f', 0).arg(c.height(), 0, 'f', 0)
                               .arg(o.x(), 0, 'f', 0).arg(o.y(), 0, 'f', 0).arg(o.width(), 0, 'f', 0).arg(o.height(), 0, 'f', 0)});
        }
    }

    // One fault per item and check.
    QList<LookFault> unique;
    // Several unnamed texts can share the name of an ancestor; the first fault of each check and
    // name is kept with its detail. Tour matches known faults by the same two values and the
    // step's name.
    for (const LookFault& fault : faults) {
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const LookFault& other) {
            return other.check == fault.check && other.objectName == fault.objectName;
        });
        if (!seen) unique.append(fault);
    }
    return unique;
}

QImage TourScreen::Picture() { return _window.grabWindow(); }

double TourScreen::PixelsPerMm() const { return _metrics.pixelsPerMm(); }

}  // namespace toytrain::app
