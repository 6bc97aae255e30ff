#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Bytes.h"
#include "common/EnumNames.h"
#include "common/WeakSelf.h"
#include "sim/EngineContent.h"
#include "sim/EngineEvent.h"
#include "sim/EngineLight.h"
#include "sim/EngineSound.h"
#include "sim/ProgramRunner.h"
#include "sim/Track.h"
#include "sim/TrackMotion.h"

namespace toytrain::sim {

/// What the toy does, on the engine's game clock (updated every frame while something goes on,
/// events placed at their exact times in between), with what it keeps (`EngineContent`). The
/// link side (`SimulatedTrainEngine`) decodes the frames and tells it.
/// - Sounds end after their length: an uploaded stream's sample count at 12 kHz, else the
///   factory sound's length; a slot with nothing in it plays nothing (and stops what played).
/// - Passing a tag notifies [code, motor status]. A station or stop tag stops the engine, a
///   reverse tag turns it round at its speed, a crash tag sets the status to Broken, a repair
///   tag back to Normal. An accessory's tag runs the program stored for it and the engine status
///   (NormalForward to BrokenBackward from direction and mode; Washing counts as Normal); a tag
///   without a program leaves the engine as it was.
/// - A step that sets `KeepLoopingSound` loops its sound (or the one playing, if it keeps the
///   sound); at the end of a pass the step running then decides, so a step without the flag lets
///   the sound end with that pass. The last step's motion goes on after the program.
/// - While a program runs it drives: tags passed are notified but do nothing. A drive command
///   ends the program (the child has taken over); light and sound commands act and the program
///   goes on.
/// - On a track it moves at 0.05 m/s per speed step and passes the tags in order; without one it
///   passes tags only when told (`PassTag`, `PassAccessory`).
class EngineBehaviour {
public:
    using Direction = TrackMotion::Direction;
    enum class MotorMode : std::uint8_t { Normal = 0, Slow = 1, Broken = 2, Washing = 3 };
    enum class TagChange : std::uint8_t {
        None = 0,
        StationTag = 1,
        StopTag = 2,
        ReverseTag = 3,
        CrashTag = 7,
        RepairTag = 12
    };

    using Program = EngineContent::Program;

    /// What the link hears of.
    struct Listener {
        /// Something observable changed (every frame while it moves).
        std::function<void()> changed;
        /// A tag passed or a program step, as it happens.
        std::function<void(const EngineEvent&)> happened;
        /// A tag read where it stands: its code and the motor status, to be notified.
        std::function<void(std::uint8_t code, std::uint8_t motorStatus)> tagRead;
    };

    /// Accessory bundles (1 to 5) with content from the factory; the loop it stands on, at
    /// `position` metres, or none. Throws common::ArgumentOutOfRangeError for a bundle that is
    /// none or a place off the track.
    EngineBehaviour(std::set<int> contentBundles, std::optional<Track> track, double position, Listener listener);
    ~EngineBehaviour();
    EngineBehaviour(const EngineBehaviour&) = delete;
    EngineBehaviour& operator=(const EngineBehaviour&) = delete;

    // What a view draws; all as of the last update (at most a frame ago).

    Direction CurrentDirection() const { return _motion.CurrentDirection(); }
    /// 0 (stopped) to 8.
    int Speed() const { return _motion.Speed(); }
    TrackMotion::Kind MotionKind() const { return _motion.CurrentKind(); }
    /// The track it stands on, or null.
    const Track* TrackLayout() const { return _track ? &*_track : nullptr; }
    /// Puts the engine on a track at `position` metres, or with none back on the desk (at 0),
    /// going on as it went; throws common::ArgumentOutOfRangeError for a place off the track.
    void PlaceOnTrack(std::optional<Track> track, double position = 0);
    /// Metres along the track (0 without one), and metres covered since it was put on it.
    double Position() const { return _motion.Position(); }
    double Odometer() const { return _motion.Odometer(); }
    /// Metres round the loop since it was put on it, forward up and backward down.
    double LoopMetres() const { return _motion.LoopMetres(); }
    double MetresPerSecond() const { return _motion.MetresPerSecond(); }
    /// A light state byte: colour in the high nibble, brightness 0 to 10 in the low one, 0 for off.
    std::uint8_t Light() const { return _light.Byte(); }
    /// "Off", "Steady", "MysteryValue" or the pattern a program runs ("QuickBlink").
    const std::string& LightPattern() const { return _light.Pattern(); }
    /// The slot playing now, if any, and every slot started, in order (a loop's new pass is no start).
    std::optional<std::uint8_t> PlayingSound() const { return _sound.Playing(); }
    bool PlayingSoundLoops() const { return _sound.Loops(); }
    const std::vector<std::uint8_t>& PlayedSounds() const { return _sound.Played(); }
    /// The program running, or null: its tag, status, step index and count, the current step.
    const ProgramRunner* RunningProgram() const { return _program ? &*_program : nullptr; }
    /// The accessory whose tag was passed last.
    std::optional<std::uint8_t> LastAccessory() const { return _lastAccessory; }
    MotorMode Mode() const { return _mode; }
    void SetMode(MotorMode mode);
    /// The status byte of a status answer: 16 when backward, plus the mode (3 while in the wash).
    std::uint8_t MotorStatus() const;
    /// The status (0 to 5) whose programs the next accessory runs.
    std::uint8_t ProgramStatus() const;

    /// What it keeps: bundles, programs, sound choices, uploaded streams.
    const EngineContent& Content() const { return _content; }
    EngineContent& Content() { return _content; }

    /// The lines of `SimulatedTrainEngine::Describe` about motion, track, program, sound and content.
    std::vector<std::string> Describe() const;

    /// The engine reads a plain tag where it stands; the notification carries the motor status.
    void PassTag(TagChange change);
    /// The engine reads an accessory's tag (77 to 91) where it stands and runs its program.
    void PassAccessory(std::uint8_t tag);

    // The commands, decoded and checked by the link.

    /// Speed 0 stops and keeps the direction; any drive ends a running program.
    void Drive(Direction direction, int speed);
    void SetLight(std::uint8_t state);
    void StopSound();
    /// Plays a slot once; with nothing in it, stops what plays.
    void PlaySound(std::uint8_t slot);
    /// Plays the recording stored last, if there is one.
    void PlayLastRecording();
    /// Forgets programs, sound choices and uploads, and ends a running program.
    void FactoryReset();

    /// Brings the engine up to the game clock's now, then keeps it updated while it is busy.
    void CatchUp();
    /// Keeps the engine updated while it is busy.
    void ScheduleUpdate();

private:
    void Play(std::uint8_t slot, bool loops);
    void AdvanceTo(double now);
    /// The earliest sound, light or program event.
    double TimedEventAt() const;
    std::optional<Track::Ahead> TagAhead() const;
    void HandleEventsAt(double time, std::optional<std::uint8_t> reachedTag);
    bool Busy() const;
    void ReadTag(std::uint8_t code);
    std::string ActOnTag(std::uint8_t code);
    void StartStep();
    void EndProgram(const std::string& why);
    void Report(EngineEvent::Kind kind, std::uint8_t tag, std::uint8_t status, std::string text);

    Listener _listener;
    EngineContent _content;

    std::optional<Track> _track;
    TrackMotion _motion;
    EngineLight _light;
    EngineSound _sound;
    std::optional<ProgramRunner> _program;
    std::optional<std::uint8_t> _lastAccessory;
    MotorMode _mode = MotorMode::Normal;
    /// The game time the state above is for.
    double _clock = 0;
    bool _updatePosted = false;

    /// Expires with the behaviour, so that a posted update of a gone engine does nothing.
    common::WeakSelf<EngineBehaviour> _self;
};

TOYTRAIN_ENUM_NAMES(EngineBehaviour::MotorMode, "MotorMode");

}  // namespace toytrain::sim
