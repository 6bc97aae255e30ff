#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QStringList>

namespace toytrain::app {

class TourScreen;

/// What a step of the tour does to the app before it waits.
struct TourAction {
    enum class Kind { Nothing, Tap, Hold, BackKey, Call, Drag };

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

    static TourAction Nothing() { return {}; }
    static TourAction Tap(QString target) { return {Kind::Tap, std::move(target), 0, {}, {}, {}}; }
    static TourAction Hold(QString target, double seconds) { return {Kind::Hold, std::move(target), seconds, {}, {}, {}}; }
    static TourAction BackKey() { return {Kind::BackKey, {}, 0, {}, {}, {}}; }
    static TourAction Call(std::string name, std::function<void()> call)
    {
        return {Kind::Call, {}, 0, std::move(call), std::move(name), {}};
    }
    static TourAction Drag(QString from, QString to) { return {Kind::Drag, std::move(from), 0, {}, {}, std::move(to)}; }
};

/// What a step of the tour waits for after its action, checked once per engine frame.
struct TourWait {
    std::string description;
    std::function<bool(const TourScreen&)> holds;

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
};

}  // namespace toytrain::app
