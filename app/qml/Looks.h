#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::app {

/// The looks that C++ knows as well as QML: the least size a finger must hit, and the colour the
/// lamp of each engine light shows (the app's light panel, the simulator's track), and the
/// toys' icons by name. Theme reads them from here.
class Looks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal childTargetMm READ childTargetMm CONSTANT)
    Q_PROPERTY(qreal parentTargetMm READ parentTargetMm CONSTANT)
    /// "#rrggbb" by `LightState` name, for every light but Off.
    Q_PROPERTY(QVariantMap lightColours READ lightColours CONSTANT)

public:
    using LightState = protocol::TavoCommandMessage::LightState;

    /// The least a finger must hit, in millimetres: a child's, an adult's (the parental area).
    static constexpr qreal ChildTargetMm = 12;
    static constexpr qreal ParentTargetMm = 9;

    /// "#rrggbb" of a lit light; empty for Off and for a value that is no light.
    static QString LightColourOf(LightState light);

    explicit Looks(QObject* parent = nullptr) : QObject(parent) {}

    qreal childTargetMm() const { return ChildTargetMm; }
    qreal parentTargetMm() const { return ParentTargetMm; }
    QVariantMap lightColours() const;
    /// The round icon of the toy with this `SoundTarget` name ("toys/depot_workshop"); empty,
    /// with the error logged, for a name that is no toy.
    Q_INVOKABLE QString toyPicture(const QString& soundTarget) const;
};

}  // namespace toytrain::app
