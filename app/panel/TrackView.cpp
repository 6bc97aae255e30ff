/*
 * Translates the state of the shared simulated engine into the strings, numbers and maps that QML
 * binds to. Most getters read the engine afresh on each call; the tag list and the event log are
 * kept here and renewed by the two engine callbacks. OnChanged separates a change of track from
 * ordinary movement, and OnHappened extends the log.
 */
#include "app/panel/TrackView.h"

#include "app/qml/Looks.h"
#include "app/panel/TrackGeometry.h"
#include "sim/ActionStep.h"
#include "sim/EngineCatalogue.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::app {

namespace {

using Engine = sim::SimulatedTrainEngine;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TrackView::TrackView(std::shared_ptr<sim::SimulatedTrainEngine> engine, QObject* parent)
    : QObject(parent), _engine(std::move(engine))
{
    _engine->Changed.Add(this, &TrackView::OnChanged);
    _engine->Happened.Add(this, &TrackView::OnHappened);
    // This first snapshot is what OnChanged compares with, so a track already laid at construction
    // is not announced as new.
    _onTrack = onTrack();
    _tags = TagsOfTrack();
}

TrackView::~TrackView()
{
    // The engine is shared and may outlive this view, so both subscriptions must end here or it
    // would call into a destroyed object.
    _engine->Changed.Remove(this, &TrackView::OnChanged);
    _engine->Happened.Remove(this, &TrackView::OnHappened);
}

void TrackView::OnChanged()
{
    QVariantList tags = TagsOfTrack();
    // Both comparisons are needed: a track without tags and no track at all give the same empty
    // list. The new values are stored before the signal because bindings read tags() while it is
    // being emitted.
    if (onTrack() != _onTrack || tags != _tags) {
        _onTrack = onTrack();
        _tags = std::move(tags);
        emit trackChanged();
    }
    emit changed();
}

QVariantList TrackView::TagsOfTrack() const
{
    QVariantList tags;
    const sim::Track* track = _engine->TrackLayout();
    if (!track) return tags;
    for (std::size_t i = 0; i < track->Tags().size(); ++i) {
        const auto& tag = track->Tags()[i];
        // Positions become fractions of a lap, the unit pointAt takes: a tag at 1.5 on a loop of
        // length 6 gets 0.25.
        tags.append(QVariantMap{{"name", FromStd(track->NameOf(i))},
                                {"fraction", tag.position / track->Length()},
                                {"accessory", sim::EngineCatalogue::IsTag(tag.code)}});
    }
    return tags;
}

double TrackView::engineFraction() const
{
    const sim::Track* track = _engine->TrackLayout();
    return track ? _engine->Position() / track->Length() : 0;
}

QString TrackView::motion() const
{
    if (_engine->Speed() == 0) return "standing";
    return QString("%1 %2 at speed %3, %4 m/s")
        .arg(FromStd(ToString(_engine->MotionKind())), forward() ? "forward" : "backward")
        .arg(_engine->Speed())
        .arg(_engine->MetresPerSecond(), 0, 'f', 2);
}

QString TrackView::ColourOf(std::uint8_t lightByte)
{
    // As the app draws the lamp: the colour is the high nibble of the light's full brightness.
    const int colour = lightByte >> 4;
    // Brightness only decides between on and off here. 0x35 (colour 3, brightness 5) is looked up
    // as 0x3A, while 0x30 gives an empty string; lightBrightness reports the dimming.
    const int brightness = lightByte & 0x0F;
    if (brightness == 0) return {};
    return Looks::LightColourOf(static_cast<Looks::LightState>((colour << 4) | 0x0A));
}

QString TrackView::lightColour() const { return ColourOf(_engine->Light()); }

// The low nibble can reach 15 but counts as full from 10 on: 0x35 gives 0.5, and both 0x3A and
// 0x3F give 1.0.
double TrackView::lightBrightness() const { return std::min(10, _engine->Light() & 0x0F) / 10.0; }

QString TrackView::light() const
{
    if (lightColour().isEmpty()) return "off";
    return QString("%1 %2, %3")
        .arg(FromStd(sim::ActionStep::ColourName(_engine->Light() >> 4)))
        .arg(_engine->Light() & 0x0F)
        .arg(FromStd(_engine->LightPattern()));
}

QString TrackView::lastAccessory() const
{
    const auto accessory = _engine->LastAccessory();
    return accessory ? FromStd(sim::EngineCatalogue::TagName(*accessory)) : QString();
}

QString TrackView::step() const
{
    const sim::ProgramRunner* program = _engine->RunningProgram();
    if (!program) return {};
    // StepIndex counts from zero, so index 0 of 4 reads "step 1 of 4".
    return QString("%1, step %2 of %3: %4")
        .arg(FromStd(sim::EngineCatalogue::TagName(program->Tag())))
        .arg(program->StepIndex() + 1)
        .arg(program->StepCount())
        .arg(FromStd(program->CurrentStep().Describe()));
}

QString TrackView::SlotName(std::uint8_t slot)
{
    const std::string name = ToString(static_cast<protocol::TavoCommandMessage::SoundID>(slot));
    // A slot without a name is recognised by ToString returning just its number, which would
    // otherwise read "200 (200)".
    if (name == std::to_string(slot)) return QString("slot %1").arg(slot);
    return QString("%1 (%2)").arg(FromStd(name)).arg(slot);
}

QString TrackView::sound() const
{
    const auto playing = _engine->PlayingSound();
    if (!playing) return {};
    return SlotName(*playing) + (_engine->PlayingSoundLoops() ? ", looping" : "");
}

QStringList TrackView::lines() const
{
    const auto orNone = [](const QString& text, const char* none) { return text.isEmpty() ? QString(none) : text; };
    return {onTrack() ? "Engine: " + motion() : "Engine: on the desk, off the track",
            "Light: " + light(),
            "Last accessory: " + orNone(lastAccessory(), "none yet"),
            "Program: " + orNone(step(), "none running"),
            "Sound: " + orNone(sound(), "silent")};
}

QStringList TrackView::events() const { return {_events.begin(), _events.end()}; }

void TrackView::OnHappened(const sim::EngineEvent& event)
{
    // A seventh event pushes out the oldest. The log is part of `changed`, so the track drawing is
    // not rebuilt for it.
    _events.push_back(QString("%1 s  %2").arg(event.time, 0, 'f', 1).arg(FromStd(event.Describe())));
    while (_events.size() > KeptEvents) _events.pop_front();
    emit changed();
}

QVariantMap TrackView::pointAt(double fraction, QRectF rect) const
{
    // The geometry works from a corner at 0,0, and the rectangle's own offset is added afterwards.
    // For a 300 × 100 rectangle at (10, 20) the radius is 50, so fraction 0 lies at (50, 100) and
    // is returned as (60, 120).
    const TrackGeometry::Point point = TrackGeometry(rect.width(), rect.height(), 0).At(fraction);
    return {{"x", rect.x() + point.x}, {"y", rect.y() + point.y}, {"angle", point.angle}};
}

}  // namespace toytrain::app
