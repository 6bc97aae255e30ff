/*
 * Simulates the toy on one clock: sounds, light patterns, program steps and tags on a track are
 * handled in time order, each at its own moment. CatchUp hands the game time to AdvanceTo, which
 * moves the engine to the next event, sets _clock to it and lets HandleEventsAt act. A tag read
 * there can start a program, whose steps then drive sound, light, motion and mode. While something
 * goes on, ScheduleUpdate posts the next CatchUp to the main thread. Much of the state is timed
 * from _clock, so it must be current before a change is made.
 */
#include "sim/EngineBehaviour.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "sim/EngineCatalogue.h"

namespace toytrain::sim {

using common::Log;

namespace {
constexpr double Never = EngineSound::Never;
constexpr double SameTimeSeconds = 1e-9;

void CheckPosition(const std::optional<Track>& track, double position)
{
    const double length = track ? track->Length() : 0.0;
    const bool valid = track ? position >= 0 && position < length : position == 0;
    if (!valid)
        throw common::ArgumentOutOfRangeError("position",
                                              fmt::format("The engine cannot stand at {0} m of a {1} m track.",
                                                          position, length));
}
}  // namespace

// The listener's functions are called without a test for empty ones, so all three must be set. The
// clock starts at the current game time, so time before the construction is not played through.
EngineBehaviour::EngineBehaviour(std::set<int> contentBundles, std::optional<Track> track, double position,
                                 Listener listener)
    : _listener(std::move(listener)),
      _content(std::move(contentBundles)),
      _track(std::move(track)),
      _clock(engine::Time::timeAsDouble()),
      _self(this)
{
    // Checks the member, since the parameter has already been moved from.
    CheckPosition(_track, position);
    _motion.PlaceAt(position);
}

// Ends the weak reference, so an update still waiting on the main thread finds no engine and
// returns.
EngineBehaviour::~EngineBehaviour() { _self.End(); }

void EngineBehaviour::PlaceOnTrack(std::optional<Track> track, double position)
{
    // Comes before any change, so a bad position throws and leaves the engine where it was.
    CheckPosition(track, position);
    // The time up to now still belongs to the old track: its tags are read and its metres covered
    // before the track is replaced.
    CatchUp();
    _track = std::move(track);
    _motion.PlaceAt(position);
    _listener.changed();
    ScheduleUpdate();
}

void EngineBehaviour::SetMode(MotorMode mode)
{
    // Events already due are handled under the old mode first; otherwise a tag passed earlier
    // would pick its program by the new one.
    CatchUp();
    _mode = mode;
    _listener.changed();
}

std::uint8_t EngineBehaviour::MotorStatus() const
{
    // Being in the wash is a kind of motion and hides the stored mode here without changing it.
    // Backward and Slow gives 0x10 + 1 = 0x11.
    const auto mode = _motion.CurrentKind() == TrackMotion::Kind::Washing ? MotorMode::Washing : _mode;
    return static_cast<std::uint8_t>((CurrentDirection() == Direction::Backward ? 0x10 : 0) +
                                     static_cast<std::uint8_t>(mode));
}

std::uint8_t EngineBehaviour::ProgramStatus() const
{
    // Uses the stored mode alone, so an engine that went into the wash Broken still counts as
    // Broken here. Backward and Broken gives 3 + 2 = 5, forward and Normal gives 0.
    const int mode = _mode == MotorMode::Slow ? 1 : _mode == MotorMode::Broken ? 2 : 0;
    return static_cast<std::uint8_t>((CurrentDirection() == Direction::Backward ? 3 : 0) + mode);
}

void EngineBehaviour::PassTag(TagChange change)
{
    CatchUp();
    ReadTag(static_cast<std::uint8_t>(change));
    // CatchUp may have found an idle engine and posted nothing; a program started by the tag needs
    // updates from here on.
    ScheduleUpdate();
    _listener.changed();
}

void EngineBehaviour::PassAccessory(std::uint8_t tag)
{
    if (!EngineCatalogue::IsTag(tag))
        throw common::ArgumentOutOfRangeError("tag", fmt::format("{0} is no accessory's tag.", tag));
    CatchUp();
    ReadTag(tag);
    ScheduleUpdate();
    _listener.changed();
}

// The sound is timed from _clock, and nothing here catches up or schedules. Inside AdvanceTo the
// clock already stands at the event; a call from outside needs CatchUp before it, or the sound
// would start in the past, and ScheduleUpdate after it.
void EngineBehaviour::Play(std::uint8_t slot, bool loops)
{
    const auto seconds = _content.SoundSeconds(slot);
    if (!seconds) {
        Log::Info("Engine has nothing to play in slot {0}.", slot);
        _sound.Stop();
        return;
    }
    _sound.Start(slot, *seconds, loops, _clock);
}

void EngineBehaviour::Drive(Direction direction, int speed)
{
    if (_program) EndProgram("a drive command took over");
    // A stop carries no direction; the engine keeps the one it had.
    if (speed == 0) {
        _motion.Stop();
    } else {
        _motion.Drive(direction, speed);
    }
}

void EngineBehaviour::SetLight(std::uint8_t state) { _light.Set(state); }

void EngineBehaviour::StopSound() { _sound.Stop(); }

void EngineBehaviour::PlaySound(std::uint8_t slot) { Play(slot, false); }

void EngineBehaviour::PlayLastRecording()
{
    if (const auto slot = _content.LastRecording()) {
        Play(*slot, false);
    } else {
        Log::Warning("Engine has no recording to play.");
    }
}

void EngineBehaviour::FactoryReset()
{
    _content.FactoryReset();
    // Only the program and its looping end here; the pass being played runs out and the motion
    // stays as it is.
    if (_program) EndProgram("the factory reset forgot it");
}

void EngineBehaviour::CatchUp()
{
    AdvanceTo(engine::Time::timeAsDouble());
    ScheduleUpdate();
}

// Every event up to `now` is handled at its own time, so a timeline does not depend on the
// length of the frames.
void EngineBehaviour::AdvanceTo(double now)
{
    // The clocks restart with a new harness.
    _clock = std::min(_clock, now);
    // Collects changes that nobody reports, such as plain movement or a sound that ran out, for
    // one call to the listener at the end.
    bool changed = false;
    for (;;) {
        const auto ahead = TagAhead();
        // At 0.4 m/s a tag 0.2 m ahead is reached 0.5 s after _clock.
        const double arrival = ahead ? _clock + ahead->metres / _motion.MetresPerSecond() : Never;
        const double timed = TimedEventAt();
        // A tag reached at a timed event, give or take a rounding error, is reached then: else the
        // engine would stop a hair short of it and take it for one already passed.
        const bool atTag =
            ahead && (arrival <= timed || (arrival - timed) * _motion.MetresPerSecond() < Track::SamePlaceMetres);
        // An event that was due before _clock is handled at _clock, so time never runs backwards
        // within the loop.
        const double next = std::max(atTag ? arrival : timed, _clock);
        // An event a rounding error after now is now: else the engine would creep onto a tag
        // without reading it.
        if (next > now + SameTimeSeconds) break;
        std::optional<std::uint8_t> reached;
        if (atTag) {
            _motion.MoveFor(ahead->metres / _motion.MetresPerSecond(), _track->Length());
            // Exactly there, not a rounding error short of it or past it.
            _motion.PlaceAt(_track->Tags()[ahead->index].position);
            reached = _track->Tags()[ahead->index].code;
        } else if (_track) {
            _motion.MoveFor(next - _clock, _track->Length());
        }
        // Must be set before the events are handled: sounds, light patterns, new programs and
        // reports take their time from it.
        _clock = next;
        HandleEventsAt(next, reached);
        changed = true;
    }
    // Covers the stretch between the last event and now, in which no tag lies.
    if (_track && _motion.Moving() && now > _clock) {
        _motion.MoveFor(now - _clock, _track->Length());
        changed = true;
    }
    // The last event may lie up to SameTimeSeconds after now; the clock keeps that later time
    // instead of stepping back.
    _clock = std::max(_clock, now);
    if (changed) _listener.changed();
}

double EngineBehaviour::TimedEventAt() const
{
    const double next = std::min(_sound.PassEndsAt(), _light.PatternEndsAt());
    return _program ? std::min(next, _program->NextStepAt(_sound)) : next;
}

std::optional<Track::Ahead> EngineBehaviour::TagAhead() const
{
    // AdvanceTo divides by the speed only when there is a tag ahead, so an engine that is not
    // moving never gets that far.
    if (!_track || !_motion.Moving()) return std::nullopt;
    return _track->NextTag(_motion.Position(), CurrentDirection() == Direction::Forward);
}

void EngineBehaviour::HandleEventsAt(double time, std::optional<std::uint8_t> reachedTag)
{
    // Remembered before anything acts, because a step may start another sound and move the end of
    // the pass.
    bool passEnded = _sound.PassEndsAt() <= time;
    if (passEnded) _sound.CountPassEnd();
    // Ends the old pattern before any step starts, so a pattern set by a step at this same moment
    // is not cut off.
    if (_light.PatternEndsAt() <= time) _light.EndPattern();
    // Comes before the steps: a tag reached just as the last step ends still meets a running
    // program and is only notified.
    if (reachedTag) ReadTag(*reachedTag);
    // The step that follows a pass's end decides whether the sound loops on (a sound it started
    // itself is left alone); the steps after it wait for the next pass.
    const auto loopOrEnd = [&] {
        if (passEnded && _sound.PassEndsAt() <= time) _sound.LoopOrEnd();
        passEnded = false;
    };
    // Steps that are over at once follow each other within this one call, until one has to wait or
    // the program ends.
    while (_program && _program->NextStepAt(_sound) <= time) {
        if (_program->Advance(_sound, time)) {
            StartStep();
        } else {
            EndProgram("its last step is over");
        }
        loopOrEnd();
    }
    // Decides for a pass that ended without any step following it.
    loopOrEnd();
}

void EngineBehaviour::ScheduleUpdate()
{
    // At most one update waits at a time, however often this is called. An idle engine posts none,
    // which ends the chain.
    if (_updatePosted || !Busy()) return;
    _updatePosted = true;
    engine::MainThread::Post([self = _self.Get()] {
        auto* engine = self.Lock();
        if (!engine) return;
        // Cleared before CatchUp, whose own ScheduleUpdate could otherwise not post the next
        // update.
        engine->_updatePosted = false;
        engine->CatchUp();
    });
}

bool EngineBehaviour::Busy() const
{
    // Movement counts only on a track, since without one no position changes and no tag comes up.
    return _program || _sound.Playing() || _light.PatternEndsAt() < Never || (_track && _motion.Moving());
}

void EngineBehaviour::ReadTag(std::uint8_t code)
{
    // Taken before the tag acts, so the notification and the event carry the status the engine
    // arrived with: a crash tag met in Normal, going forward, is reported with status 0.
    const std::uint8_t status = ProgramStatus();
    _listener.tagRead(code, MotorStatus());
    if (_program) {
        Report(EngineEvent::Kind::TagPassed, code, status,
               fmt::format("passed while the program of {0} runs", EngineCatalogue::TagName(_program->Tag())));
        return;
    }
    if (!EngineCatalogue::IsTag(code)) {
        Report(EngineEvent::Kind::TagPassed, code, status, ActOnTag(code));
        return;
    }
    // Set even when no program is stored for the tag, but not for tags passed while a program
    // runs.
    _lastAccessory = code;
    const Program* program = _content.StoredProgram(code, status);
    if (!program || program->empty()) {
        Report(EngineEvent::Kind::TagPassed, code, status,
               fmt::format("no program for {0}: nothing changes", EngineCatalogue::EngineStatusName(status)));
        return;
    }
    // Reported before the program exists, so this event carries step 0 of 0.
    Report(EngineEvent::Kind::TagPassed, code, status,
           fmt::format("runs its {0} program of {1} steps", EngineCatalogue::EngineStatusName(status),
                       program->size()));
    _program.emplace(code, status, *program, _sound, _clock);
    StartStep();
}

// Carries out the tag's effect and returns the words for its report. Codes that match no case,
// None included, change nothing.
std::string EngineBehaviour::ActOnTag(std::uint8_t code)
{
    switch (static_cast<TagChange>(code)) {
    case TagChange::StationTag:
    case TagChange::StopTag: _motion.Stop(); return "stops";
    case TagChange::ReverseTag: _motion.Reverse(); return "turns round";
    case TagChange::CrashTag: _mode = MotorMode::Broken; return "breaks down: status Broken";
    case TagChange::RepairTag: _mode = MotorMode::Normal; return "is repaired: status Normal";
    case TagChange::None: break;
    }
    return "nothing to do";
}

void EngineBehaviour::StartStep()
{
    const ActionStep& step = _program->CurrentStep();
    switch (step.SoundAction()) {
    // Applies the step's flag to the sound carried over from before, so a step without it lets
    // that sound end with its pass.
    case ActionStep::Sound::Keep: _sound.SetLooping(step.KeepsSoundLooping()); break;
    case ActionStep::Sound::Stop: _sound.Stop(); break;
    case ActionStep::Sound::Play: Play(step.SoundSlot(), step.KeepsSoundLooping()); break;
    }
    _light.Apply(step, _clock);
    const Direction direction = step.Backward() ? Direction::Backward : Direction::Forward;
    switch (step.MotionAction()) {
    case ActionStep::Motion::Keep: break;
    case ActionStep::Motion::Off: _motion.Stop(); break;
    case ActionStep::Motion::Drive: _motion.Drive(direction, step.Speed()); break;
    case ActionStep::Motion::Broken: _motion.Drive(direction, step.Speed(), TrackMotion::Kind::Broken); break;
    // Speed 0 with the current direction: the engine stands still but keeps the way it faced, and
    // the kind makes MotorStatus answer Washing.
    case ActionStep::Motion::Washing: _motion.Drive(CurrentDirection(), 0, TrackMotion::Kind::Washing); break;
    }
    // With both flags the worse status wins.
    if (step.SetsSlow()) _mode = MotorMode::Slow;
    if (step.SetsBroken()) _mode = MotorMode::Broken;
    // Comes last, so a listener that looks at the engine sees the step already in force.
    Report(EngineEvent::Kind::StepStarted, _program->Tag(), _program->Status(), step.Describe());
}

void EngineBehaviour::EndProgram(const std::string& why)
{
    _sound.SetLooping(false);
    // Must precede the reset, as the report reads tag, status and step from the program.
    Report(EngineEvent::Kind::ProgramEnded, _program->Tag(), _program->Status(), why);
    _program.reset();
}

void EngineBehaviour::Report(EngineEvent::Kind kind, std::uint8_t tag, std::uint8_t status, std::string text)
{
    EngineEvent event{kind, _clock, tag, status, _motion.Position(), 0, 0, std::move(text)};
    if (_program) {
        event.step = _program->StepIndex();
        event.steps = _program->StepCount();
    }
    // Steps count from 0 in the event and from 1 in the log: index 0 of 3 reads "step 1/3:".
    const std::string what = kind == EngineEvent::Kind::StepStarted
                                 ? fmt::format("step {0}/{1}:", event.step + 1, event.steps)
                                 : kind == EngineEvent::Kind::ProgramEnded ? std::string("ends:") : std::string("tag:");
    Log::Info("Engine at {0:.3f} s, {1:.2f} m: {2} {3} {4}.", event.time, event.position,
              EngineCatalogue::TagName(tag), what, event.text);
    _listener.happened(event);
    _listener.changed();
}

std::vector<std::string> EngineBehaviour::Describe() const
{
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Motion: {0} at speed {1} ({2}), mode {3} (status {4:02X}), light {5:02X} {6}",
                                ToString(CurrentDirection()), Speed(), ToString(MotionKind()), ToString(_mode),
                                MotorStatus(), Light(), LightPattern()));
    lines.push_back(_track ? fmt::format("Track: {0:.2f} m, {1} tags; at {2:.2f} m, {3:.2f} m covered; last accessory {4}",
                                         _track->Length(), _track->Tags().size(), Position(), Odometer(),
                                         _lastAccessory ? EngineCatalogue::TagName(*_lastAccessory) : "none")
                           : "Track: none");
    lines.push_back(_program ? fmt::format("Program: {0} for {1}, step {2} of {3}: {4}",
                                           EngineCatalogue::TagName(_program->Tag()),
                                           EngineCatalogue::EngineStatusName(_program->Status()),
                                           _program->StepIndex() + 1, _program->StepCount(),
                                           _program->CurrentStep().Describe())
                             : "Program: none");
    const auto playing = PlayingSound();
    lines.push_back(fmt::format("Sound: playing {0}{1}; played [{2}]", playing ? std::to_string(*playing) : "nothing",
                                PlayingSoundLoops() ? " (looping)" : "", fmt::join(PlayedSounds(), " ")));
    for (std::string& line : _content.Describe()) lines.push_back(std::move(line));
    return lines;
}

// The argument only selects the overload by its type. The table is static, so the returned span
// stays valid after the call.
std::span<const common::EnumName<EngineBehaviour::MotorMode>> NameTable(EngineBehaviour::MotorMode)
{
    using E = EngineBehaviour::MotorMode;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Normal),
        TOYTRAIN_NAMED(Slow),
        TOYTRAIN_NAMED(Broken),
        TOYTRAIN_NAMED(Washing),
    };
    return entries;
}

}  // namespace toytrain::sim
