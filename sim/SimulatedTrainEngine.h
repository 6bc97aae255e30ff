#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/EnumNames.h"
#include "common/Event.h"
#include "common/WeakSelf.h"
#include "sim/AudioUpload.h"
#include "sim/EngineCodec.h"
#include "sim/EngineEvent.h"
#include "sim/EngineFaults.h"
#include "sim/EngineLight.h"
#include "sim/EngineSound.h"
#include "sim/ProgramRunner.h"
#include "sim/ReceivedWrite.h"
#include "sim/Track.h"
#include "sim/TrackMotion.h"
#include "sim/VirtualPeripheral.h"

namespace toytrain::sim {

/// The toy train engine as a BLE peripheral: it advertises "Zentr 2.0", takes frames on its write
/// characteristic, answers on its notify characteristic and keeps what it was sent (programs,
/// sound choices, uploaded streams), so that the app can run, and be tested, with no train.
///
/// It also acts as the toy does, on the engine's game clock (updated every frame while something
/// goes on, events placed at their exact times in between):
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
/// - On a track (`Options::track`) it moves at 0.05 m/s per speed step and passes the tags in
///   order; without one it passes tags only when told (`PassTag`, `PassAccessory`).
class SimulatedTrainEngine : public VirtualPeripheral {
public:
    static constexpr const char* EngineName = "Zentr 2.0";
    static constexpr const char* ServiceUuid = "B11B0001-BF9B-4A20-BA07-9218FEC577D7";
    static constexpr const char* WriteCharacteristicUuid = "B11B0002-BF9B-4A20-BA07-9218FEC577D7";
    static constexpr const char* NotifyCharacteristicUuid = "B11B0003-BF9B-4A20-BA07-9218FEC577D7";
    /// Third byte of a tag configuration answer for a tag the engine has content for.
    static constexpr std::uint8_t ConfiguredMarker = 1;
    static constexpr std::uint8_t NotConfiguredMarker = 255;
    /// The longest a notification is held back to be joined with the next one.
    static constexpr double JoinWindowSeconds = 0.5;

    using Direction = TrackMotion::Direction;
    enum class MotorMode : std::uint8_t { Normal = 0, Slow = 1, Broken = 2, Washing = 3 };
    enum class Key : std::uint8_t { PowerOff = 0, StopKey = 1, ForwardKey = 2, BackwardKey = 3 };
    enum class TagChange : std::uint8_t {
        None = 0,
        StationTag = 1,
        StopTag = 2,
        ReverseTag = 3,
        CrashTag = 7,
        RepairTag = 12
    };

    using Step = std::array<std::uint8_t, 6>;
    using Program = std::vector<Step>;
    /// (tag, engine status)
    using ProgramKey = std::pair<std::uint8_t, std::uint8_t>;

    struct Options {
        /// Empty: the radio gives it a fresh one.
        std::string address;
        std::string name = EngineName;
        /// Accessory bundles (1 to 5) with content from the factory; an engine of the first
        /// generation has the first two.
        std::set<int> contentBundles = {1, 2};
        common::Bytes firmwareVersion = {2, 1, 7};
        /// Replaces the GATT table (for devices that lack a characteristic, say).
        std::optional<std::vector<Service>> services;
        /// Longer streams are refused at their header.
        std::uint32_t maximumStreamBytes = 1u << 20;
        /// The loop the engine stands on, at `position` metres; none: it stands on the desk.
        std::optional<Track> track;
        double position = 0;
    };

    explicit SimulatedTrainEngine(Options options);
    ~SimulatedTrainEngine() override;

    /// The services an engine offers: the standard ones, then its own with the notify
    /// characteristic before the write characteristic, UUIDs in a mix of forms and cases.
    static std::vector<Service> DefaultServices();

    EngineFaults faults;

    // What a view draws; all as of the engine's last update (at most a frame ago).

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
    /// How long a slot's sound lasts, or nothing when the slot has nothing to play.
    std::optional<double> SoundSeconds(std::uint8_t slot) const;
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

    /// The sound set chosen for a target, if one was.
    std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const;
    const std::map<std::uint8_t, std::uint8_t>& SoundChoices() const { return _soundChoices; }
    /// The program stored for (tag, status), or null.
    const Program* StoredProgram(std::uint8_t tag, std::uint8_t status) const;
    const std::map<ProgramKey, Program>& Programs() const { return _programs; }
    /// The stream stored in a slot by an upload, or null.
    const common::Bytes* SlotContent(std::uint8_t slot) const;
    const std::map<std::uint8_t, common::Bytes>& Slots() const { return _slots; }
    /// Whether a built-in slot has sound: a driving sound, a sound of a bundle the engine came
    /// with, or one received in an upload.
    bool HasContentForSlot(std::uint8_t slot) const;
    bool HasContentForBundle(int bundle) const;
    const std::set<int>& FactoryBundles() const { return _factoryBundles; }
    /// The upload being assembled, if any.
    const AudioUpload* CurrentUpload() const { return _upload ? &*_upload : nullptr; }
    int FactoryResets() const { return _factoryResets; }

    /// Every write in the order it arrived.
    const std::vector<ReceivedWrite>& ReceivedWrites() const { return _received; }
    /// Every frame the engine sent, as built (before faults change how it goes out).
    const std::vector<common::Bytes>& SentFrames() const { return _sent; }

    /// A text summary of everything observable.
    std::string Describe() const;

    /// Raised whenever something observable changed (every frame while it moves).
    common::Event<> Changed;
    /// Raised for each tag passed and each program step, as it happens.
    common::Event<const EngineEvent&> Happened;

    /// The child presses a key on the engine.
    void PressKey(Key key);
    /// The engine reads a plain tag where it stands; the notification carries the motor status.
    void PassTag(TagChange change);
    /// The engine reads an accessory's tag (77 to 91) where it stands and runs its program.
    void PassAccessory(std::uint8_t tag);
    /// Sends bytes as they are, as one notification (for odd input to the app).
    void NotifyRaw(const common::Bytes& bytes);

protected:
    void OnWrite(const Characteristic& characteristic, const common::Bytes& data, bool withResponse) override;
    void OnConnected() override;
    void OnDisconnected() override;

private:
    using Identifier = EngineCodec::Identifier;

    ReceivedWrite::Kind Receive(const common::Bytes& data, bool withResponse);
    void BeginUpload(const common::Bytes& data);
    ReceivedWrite::Kind AddUploadPacket(const common::Bytes& data, bool withResponse);
    void FinishUpload();
    bool Handle(const EngineCodec::Frame& frame);
    void HandleRemoteControl(const common::Bytes& payload);
    void HandleSetLightColor(const common::Bytes& payload);
    void HandlePlayRecordedSound(const common::Bytes& payload);
    void HandlePlaySound(const common::Bytes& payload);
    void HandleStorePortalAction(const common::Bytes& payload);
    void HandleTagConfigure(const common::Bytes& payload);
    void HandleChangeSound(const common::Bytes& payload);
    void HandleFactoryReset(const common::Bytes& payload);
    void Play(std::uint8_t slot, bool loops);

    /// Brings the engine up to the game clock's now, then keeps it updated while it is busy.
    void CatchUp();
    void AdvanceTo(double now);
    /// The earliest sound, light or program event.
    double TimedEventAt() const;
    std::optional<Track::Ahead> TagAhead() const;
    void HandleEventsAt(double time, std::optional<std::uint8_t> reachedTag);
    void ScheduleUpdate();
    bool Busy() const;
    void ReadTag(std::uint8_t code);
    std::string ActOnTag(std::uint8_t code);
    void StartStep();
    void EndProgram(const std::string& why);
    void Report(EngineEvent::Kind kind, std::uint8_t tag, std::uint8_t status, std::string text);

    void Answer(Identifier request, Identifier response, common::Bytes payload);
    void Send(common::Bytes frame);
    void SendWithFaults(common::Bytes bytes);
    void NotifyInParts(const common::Bytes& bytes);

    std::set<int> _factoryBundles;
    common::Bytes _firmwareVersion;
    std::uint32_t _maximumStreamBytes;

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

    std::map<std::uint8_t, std::uint8_t> _soundChoices;
    std::map<ProgramKey, Program> _programs;
    std::map<std::uint8_t, common::Bytes> _slots;
    std::set<std::uint8_t> _receivedContent;
    std::optional<std::uint8_t> _lastStoredSlot;
    int _factoryResets = 0;

    std::optional<AudioUpload> _upload;
    double _lastUploadPacketTime = 0;

    std::vector<ReceivedWrite> _received;
    std::vector<common::Bytes> _sent;
    std::optional<common::Bytes> _held;
    std::uint64_t _heldSerial = 0;

    /// Expires with the engine, so that delayed answers of a gone engine do nothing.
    common::WeakSelf<SimulatedTrainEngine> _self;
};

TOYTRAIN_ENUM_NAMES(SimulatedTrainEngine::MotorMode, "MotorMode");

}  // namespace toytrain::sim
