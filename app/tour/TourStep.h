#pragma once

#include <functional>
#include <string>

#include <QPointF>
#include <QString>
#include <QStringList>

namespace toytrain::app {

class TourScreen;

/// What a step of the tour does to the app before it waits.
struct TourAction {
    enum class Kind { Nothing, Tap, Hold, Press, Release, BackKey, Call, Drag, Swipe };

    Kind kind = Kind::Nothing;
    /// The objectName of the item to tap, hold or drag from, in the topmost scene's look.
    QString target;
    /// How long a hold lasts, in game seconds.
    double holdSeconds = 0;
    /// What a call does, and its name for messages.
    std::function<void()> call;
    std::string callName;
    /// The objectName of the item a drag ends on, in the same look.
    QString dragTo;
    /// How far a swipe goes, in parts of the target's width and height.
    QPointF swipeBy;

    static TourAction Nothing() { return {}; }
    static TourAction Tap(QString target) { return Of(Kind::Tap, std::move(target)); }
    static TourAction Hold(QString target, double seconds)
    {
        TourAction action = Of(Kind::Hold, std::move(target));
        action.holdSeconds = seconds;
        return action;
    }
    /// Presses the target and keeps it pressed until a later `Release`, so steps can run meanwhile.
    static TourAction Press(QString target) { return Of(Kind::Press, std::move(target)); }
    static TourAction Release() { return Of(Kind::Release); }
    static TourAction BackKey() { return Of(Kind::BackKey); }
    static TourAction Call(std::string name, std::function<void()> call)
    {
        TourAction action = Of(Kind::Call);
        action.call = std::move(call);
        action.callName = std::move(name);
        return action;
    }
    static TourAction Drag(QString from, QString to)
    {
        TourAction action = Of(Kind::Drag, std::move(from));
        action.dragTo = std::move(to);
        return action;
    }
    /// A drag from the target's centre by `by` of its size, as a finger flicks a picture.
    static TourAction Swipe(QString target, QPointF by)
    {
        TourAction action = Of(Kind::Swipe, std::move(target));
        action.swipeBy = by;
        return action;
    }

private:
    static TourAction Of(Kind kind, QString target = {})
    {
        TourAction action;
        action.kind = kind;
        action.target = std::move(target);
        return action;
    }
};

/// What a step of the tour waits for after its action, checked once per engine frame.
struct TourWait {
    std::string description;
    std::function<bool(const TourScreen&)> holds;
    /// What there is instead, said when the wait times out; none says only what is on top.
    std::function<std::string()> seen = {};

    /// The scene's look is shown above every other.
    static TourWait OnTop(const QString& scene);
    /// One of these scenes' looks is shown above every other.
    static TourWait AnyOnTop(const QStringList& scenes);
    /// The scene's look is no longer shown.
    static TourWait Gone(const QString& scene);
    /// The application began to quit.
    static TourWait AppQuit();
};

/// One row of the tour: its name (also its picture's), what it does, what it waits for, and how
/// long it may take. A step with `onlyIf` runs only when that holds as the step begins.
struct TourStep {
    static constexpr double DefaultLimitSeconds = 20.0;

    std::string name;
    TourAction action;
    TourWait until;
    double limitSeconds = DefaultLimitSeconds;
    std::function<bool(const TourScreen&)> onlyIf = {};
    /// The picture shows the simulator panel's window beside the app's.
    bool withPanel = false;
};

}  // namespace toytrain::app
