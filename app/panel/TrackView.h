#pragma once

#include <deque>
#include <memory>

#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "sim/EngineEvent.h"
#include "sim/SimulatedTrainEngine.h"

namespace toytrain::app {

/// The simulated engine on its track, as the desk draws it: the loop and its tags, where the
/// engine is and which way it goes, its light, the accessory it passed last, the program step it
/// runs, the sound it plays, and the last things it did.
class TrackView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TrackView is made by the simulator panel.")
    Q_PROPERTY(bool onTrack READ onTrack NOTIFY trackChanged)
    /// One map per tag: name, fraction (of a lap from the start), accessory (bool).
    Q_PROPERTY(QVariantList tags READ tags NOTIFY trackChanged)
    Q_PROPERTY(double engineFraction READ engineFraction NOTIFY changed)
    Q_PROPERTY(bool forward READ forward NOTIFY changed)
    Q_PROPERTY(QString motion READ motion NOTIFY changed)
    /// "#RRGGBB" while the light is on, "" while it is off.
    Q_PROPERTY(QString lightColour READ lightColour NOTIFY changed)
    Q_PROPERTY(double lightBrightness READ lightBrightness NOTIFY changed)
    Q_PROPERTY(QString light READ light NOTIFY changed)
    Q_PROPERTY(QString lastAccessory READ lastAccessory NOTIFY changed)
    Q_PROPERTY(QString step READ step NOTIFY changed)
    Q_PROPERTY(QString sound READ sound NOTIFY changed)
    /// What the engine does, a line each: motion, light, last accessory, program step, sound.
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)
    /// The latest things the engine did on the track, oldest first.
    Q_PROPERTY(QStringList events READ events NOTIFY changed)

public:
    static constexpr int KeptEvents = 6;

    explicit TrackView(std::shared_ptr<sim::SimulatedTrainEngine> engine, QObject* parent = nullptr);
    ~TrackView() override;

    bool onTrack() const { return _engine->TrackLayout() != nullptr; }
    QVariantList tags() const { return _tags; }
    double engineFraction() const;
    bool forward() const { return _engine->CurrentDirection() == sim::SimulatedTrainEngine::Direction::Forward; }
    QString motion() const;
    QString lightColour() const;
    double lightBrightness() const;
    QString light() const;
    QString lastAccessory() const;
    QString step() const;
    QString sound() const;
    QStringList events() const;
    QStringList lines() const;

    /// Where the point `fraction` of a lap along lies on a loop drawn in `rect`: {x, y, angle}.
    Q_INVOKABLE QVariantMap pointAt(double fraction, QRectF rect) const;

    /// The colour a light state byte shows on the desk, "" for off (colour 0 or brightness 0).
    static QString ColourOf(std::uint8_t lightByte);
    /// "DuskTunnelRecorded (196)", "slot 200" for a slot without a name.
    static QString SlotName(std::uint8_t slot);

signals:
    /// Whenever the engine changed: every frame while it moves.
    void changed();
    /// Only when it was put on a track, taken off, or put on another, so that the drawing
    /// keeps its tags while the engine moves.
    void trackChanged();

private:
    void OnChanged();
    QVariantList TagsOfTrack() const;
    void OnHappened(const sim::EngineEvent& event);

    std::shared_ptr<sim::SimulatedTrainEngine> _engine;
    std::deque<QString> _events;
    bool _onTrack = false;
    QVariantList _tags;
};

}  // namespace toytrain::app
