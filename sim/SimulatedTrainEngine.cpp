/*
 * Simulates a train engine behind a Bluetooth LE peripheral. A write goes through `OnWrite` to
 * `Receive`, which takes it as part of a sound upload or as a frame for `Handle`; replies leave
 * through `Answer` and `Send`, where the configured faults apply. `AdvanceTo` plays tags, program
 * steps, sound passes and light patterns in order of game time. Placing, mode changes, tag passes
 * and writes call `CatchUp` first, so that they act on a current state. Steps, sounds and patterns
 * are all timed from `_clock`, which must stand at the event being handled.
 */
#include "sim/SimulatedTrainEngine.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "nuocodec/NuoCodec.h"
#include "nuocodec/NuoHeader.h"
#include "sim/EngineCatalogue.h"
#include "sim/FactorySounds.h"
#include "sim/GattUuid.h"

namespace toytrain::sim {

using common::Bytes;
using common::Log;

namespace {
constexpr double Never = EngineSound::Never;
constexpr double SameTimeSeconds = 1e-9;

std::vector<VirtualPeripheral::Service> ServicesOf(const SimulatedTrainEngine::Options& options)
{
    return options.services ? *options.services : SimulatedTrainEngine::DefaultServices();
}

// Accepts 0 up to, but not including, the track's length: on a 3 m track 2.99 passes and 3 throws.
// Without a track only 0 passes. NaN is refused as well, since it fails every comparison.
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

SimulatedTrainEngine::SimulatedTrainEngine(Options options)
    : VirtualPeripheral(options.address, options.name, ServicesOf(options)),
      _factoryBundles(options.contentBundles),
      _firmwareVersion(options.firmwareVersion),
      _maximumStreamBytes(options.maximumStreamBytes),
      _track(options.track),
      _clock(engine::Time::timeAsDouble()),
      _self(this)
{
    for (int bundle : _factoryBundles)
        if (bundle < 1 || bundle > EngineCatalogue::BundleCount)
            throw common::ArgumentOutOfRangeError("contentBundles", "There are accessory bundles 1 to 5 only.");
    CheckPosition(options.track, options.position);
    _motion.PlaceAt(options.position);
    advertisedServiceUuids = {ServiceUuid};
}

// Posted callbacks may outlive the engine; they lock the handle taken from `_self` and do nothing
// once it has ended.
SimulatedTrainEngine::~SimulatedTrainEngine() { _self.End(); }

// The UUIDs stand here in short and full form and in either case, so they have to be compared with
// `GattUuid::Same`, not as text.
std::vector<VirtualPeripheral::Service> SimulatedTrainEngine::DefaultServices()
{
    return {
        {"1800", {{"2A00"}, {"2a01"}}},
        {"00001801-0000-1000-8000-00805f9b34fb", {{"00002A05-0000-1000-8000-00805F9B34FB", false, true}}},
        {"180a", {{"2A29"}, {"00002a26-0000-1000-8000-00805f9b34fb"}}},
        {"b11b0001-bf9b-4a20-ba07-9218fec577d7",
         {{"b11b0003-bf9b-4a20-ba07-9218fec577d7", false, true}, {WriteCharacteristicUuid, true, false}}},
    };
}

// The check comes before any change, so a bad position leaves the engine as it was. `CatchUp` then
// plays the time up to now on the old track, so that tags reached there are still read.
void SimulatedTrainEngine::PlaceOnTrack(std::optional<Track> track, double position)
{
    CheckPosition(track, position);
    CatchUp();
    _track = std::move(track);
    _motion.PlaceAt(position);
    Changed.Invoke();
    ScheduleUpdate();
}

void SimulatedTrainEngine::SetMode(MotorMode mode)
{
    CatchUp();
    _mode = mode;
    Changed.Invoke();
}

// The mode's number, plus 0x10 when running backward. During a washing motion Washing is reported
// in place of `_mode`, which itself stays unchanged.
std::uint8_t SimulatedTrainEngine::MotorStatus() const
{
    const auto mode = _motion.CurrentKind() == TrackMotion::Kind::Washing ? MotorMode::Washing : _mode;
    return static_cast<std::uint8_t>((CurrentDirection() == Direction::Backward ? 0x10 : 0) +
                                     static_cast<std::uint8_t>(mode));
}

// The status that programs are stored under: 0 to 2 forward, 3 to 5 backward. Backward and broken
// gives 3 + 2 = 5. Modes other than slow and broken count as 0.
std::uint8_t SimulatedTrainEngine::ProgramStatus() const
{
    const int mode = _mode == MotorMode::Slow ? 1 : _mode == MotorMode::Broken ? 2 : 0;
    return static_cast<std::uint8_t>((CurrentDirection() == Direction::Backward ? 3 : 0) + mode);
}

std::optional<std::uint8_t> SimulatedTrainEngine::SoundChoice(std::uint8_t target) const
{
    auto found = _soundChoices.find(target);
    return found == _soundChoices.end() ? std::nullopt : std::optional(found->second);
}

const SimulatedTrainEngine::Program* SimulatedTrainEngine::StoredProgram(std::uint8_t tag, std::uint8_t status) const
{
    auto found = _programs.find({tag, status});
    return found == _programs.end() ? nullptr : &found->second;
}

const Bytes* SimulatedTrainEngine::SlotContent(std::uint8_t slot) const
{
    auto found = _slots.find(slot);
    return found == _slots.end() ? nullptr : &found->second;
}

// An uploaded sound fills a slot even when its bundle did not come from the factory. Uploads into
// slots without a bundle are not entered in `_receivedContent`; `SoundSeconds` finds those by
// their stored stream.
bool SimulatedTrainEngine::HasContentForSlot(std::uint8_t slot) const
{
    if (_receivedContent.contains(slot)) return true;
    const auto bundle = EngineCatalogue::BundleOfSlot(slot);
    // The driving sounds belong to no bundle: every engine has them.
    if (!bundle) return FactorySounds::Find(slot) != nullptr;
    return _factoryBundles.contains(*bundle);
}

// A stored stream hides the factory sound: if it is too short for a header or has no samples, the
// slot has nothing to play.
std::optional<double> SimulatedTrainEngine::SoundSeconds(std::uint8_t slot) const
{
    if (const Bytes* stream = SlotContent(slot)) {
        if (stream->size() < nuocodec::NuoHeader::Size) return std::nullopt;
        const double seconds =
            nuocodec::NuoHeader::Read(*stream).sampleCount / static_cast<double>(nuocodec::NuoCodec::SampleRate);
        // A looping sound of 0 seconds would stay due at the same moment, and `AdvanceTo` would
        // never leave its loop.
        return seconds > 0 ? std::optional(seconds) : std::nullopt;
    }
    if (!HasContentForSlot(slot)) return std::nullopt;
    return FactorySounds::Seconds(slot);
}

bool SimulatedTrainEngine::HasContentForBundle(int bundle) const
{
    const auto& slots = EngineCatalogue::BundleSlots(bundle);
    return std::all_of(slots.begin(), slots.end(), [this](std::uint8_t slot) { return HasContentForSlot(slot); });
}

void SimulatedTrainEngine::PressKey(Key key)
{
    Send(EngineCodec::Encode(Identifier::PressKeyNotify, Bytes{static_cast<std::uint8_t>(key)}));
}

void SimulatedTrainEngine::PassTag(TagChange change)
{
    CatchUp();
    ReadTag(static_cast<std::uint8_t>(change));
    ScheduleUpdate();
    Changed.Invoke();
}

void SimulatedTrainEngine::PassAccessory(std::uint8_t tag)
{
    if (!EngineCatalogue::IsTag(tag))
        throw common::ArgumentOutOfRangeError("tag", fmt::format("{0} is no accessory's tag.", tag));
    CatchUp();
    ReadTag(tag);
    // `CatchUp` posts no update for an idle engine, so this is needed to time a program that the
    // tag has just started.
    ScheduleUpdate();
    Changed.Invoke();
}

void SimulatedTrainEngine::NotifyRaw(const Bytes& bytes)
{
    if (!IsConnected()) {
        Log::Info("Engine {0} is not connected; {1} not sent.", Address(), bytes);
        return;
    }
    _sent.push_back(bytes);
    Notify(NotifyCharacteristicUuid, bytes);
}

void SimulatedTrainEngine::OnConnected()
{
    Log::Info("Engine {0} connected.", Address());
    Changed.Invoke();
}

// An upload ends with its link and gets no answer. A held notification is dropped too, or it could
// be joined to the first one of the next connection. Motion, program and sound go on.
void SimulatedTrainEngine::OnDisconnected()
{
    Log::Info("Engine {0} disconnected.", Address());
    if (_upload) {
        Log::Warning("Engine abandoned the upload into slot {0} after {1} of {2} packets: the link dropped.",
                     _upload->Slot(), _upload->PacketsSeen(), _upload->ExpectedPackets());
        _upload.reset();
    }
    _held.reset();
    Changed.Invoke();
}

void SimulatedTrainEngine::OnWrite(const Characteristic& characteristic, const Bytes& data, bool withResponse)
{
    ReceivedWrite write{data, withResponse, engine::Time::timeAsDouble(), engine::Time::realtimeAsDouble()};
    // Plays events up to now first, so that the command acts on the state at its arrival, not on
    // that of the last update.
    CatchUp();
    if (GattUuid::Same(characteristic.uuid, WriteCharacteristicUuid)) {
        write.kind = Receive(data, withResponse);
    } else {
        Log::Warning("Engine ignored {0} written to characteristic {1}.", data, characteristic.uuid);
        write.kind = ReceivedWrite::Kind::Dropped;
    }
    _received.push_back(std::move(write));
    // With 1 left, this write is handled and then the link drops; with 2, the next write does it.
    if (faults.dropLinkAfterWrites && --*faults.dropLinkAfterWrites <= 0) {
        faults.dropLinkAfterWrites.reset();
        Log::Info("Engine {0} drops the link as told.", Address());
        DropLink();
    }
    ScheduleUpdate();
    Changed.Invoke();
}

// The packet check must come first, since sound data can hold any bytes, also those of a header or
// frame. Writes of other sizes are still read as headers or commands during an upload, so commands
// work between packets.
ReceivedWrite::Kind SimulatedTrainEngine::Receive(const Bytes& data, bool withResponse)
{
    // While an upload runs every 16-byte write is one of its packets; commands are never 16 bytes.
    if (_upload && data.size() == EngineCodec::UploadPacketBytes) return AddUploadPacket(data, withResponse);
    if (EngineCodec::IsUploadHeader(data)) {
        BeginUpload(data);
        return ReceivedWrite::Kind::UploadHeader;
    }
    std::string error;
    const auto frame = EngineCodec::Decode(data, error);
    if (!frame) {
        Log::Warning("Engine dropped {0}: {1}.", data, error);
        return ReceivedWrite::Kind::Dropped;
    }
    return Handle(*frame) ? ReceivedWrite::Kind::Command : ReceivedWrite::Kind::Dropped;
}

// An accepted header gets no answer until the upload ends; a refused one is answered with 1 at
// once. A header that interrupts an upload first answers 1 for the old one, so if it is refused
// too, two answers go out.
void SimulatedTrainEngine::BeginUpload(const Bytes& data)
{
    const auto header = EngineCodec::DecodeUploadHeader(data);
    if (_upload) {
        Log::Warning("Engine abandoned the upload into slot {0} after {1} of {2} packets: a new upload began.",
                     _upload->Slot(), _upload->PacketsSeen(), _upload->ExpectedPackets());
        _upload.reset();
        Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{1});
    }
    if (header.streamLength == 0 || header.streamLength > _maximumStreamBytes) {
        Log::Warning("Engine refused an upload of {0} bytes into slot {1}.", header.streamLength, header.slot);
        Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{1});
        return;
    }
    _upload.emplace(header.slot, header.streamLength);
    _lastUploadPacketTime = engine::Time::timeAsDouble();
}

// The gap runs from the previous packet even when that one was refused. With a minimum of 0.02 s,
// a packet after 0.015 s is refused and one after 0.02 s is taken.
ReceivedWrite::Kind SimulatedTrainEngine::AddUploadPacket(const Bytes& data, bool withResponse)
{
    const double now = engine::Time::timeAsDouble();
    const double gap = now - _lastUploadPacketTime;
    _lastUploadPacketTime = now;
    auto kind = ReceivedWrite::Kind::UploadPacket;
    // The tolerance keeps a gap of exactly the minimum, summed from frame deltas, acceptable.
    if (faults.minimumPacketGapSeconds > 0 && gap < faults.minimumPacketGapSeconds - 1e-9) {
        Log::Warning("Engine refused upload packet {0} of {1}: it came {2:.3f} s after the previous one.",
                     _upload->PacketsSeen() + 1, _upload->ExpectedPackets(), gap);
        _upload->AddRefusedPacket();
        kind = ReceivedWrite::Kind::RefusedPacket;
    } else {
        _upload->AddPacket(data);
    }
    // The end packet is the one written with response; a short upload ends with it too.
    if (_upload->IsComplete() || withResponse) FinishUpload();
    return kind;
}

void SimulatedTrainEngine::FinishUpload()
{
    const AudioUpload upload = std::move(*_upload);
    _upload.reset();
    auto problem = upload.Problem();
    if (!problem && !EngineCatalogue::IsSoundSlot(upload.Slot()))
        problem = fmt::format("{0} is no sound slot", upload.Slot());
    if (problem) {
        Log::Warning("Engine refused the upload into slot {0}: {1}.", upload.Slot(), *problem);
        Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{1});
        return;
    }
    // Replaces whatever the slot held. Only a recording slot becomes the one that
    // `HandlePlayRecordedSound` plays, and only a bundle's slot counts towards that bundle's
    // content.
    _slots[upload.Slot()] = upload.Stream();
    if (EngineCatalogue::IsRecordingSlot(upload.Slot())) _lastStoredSlot = upload.Slot();
    if (EngineCatalogue::BundleOfSlot(upload.Slot())) _receivedContent.insert(upload.Slot());
    Log::Info("Engine stored {0} bytes in slot {1}.", upload.StreamLength(), upload.Slot());
    // Uploads are answered with the response of a sound change but name `RecordSoundById` as the
    // request, so `faults.unanswered` can silence uploads alone through 6, or both through 214.
    Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{0});
}

// False makes `Receive` mark the write as dropped: for identifiers the engine does not take, and
// for status or version requests whose payload is not a single 0. The other handlers check their
// payload themselves, and a write they turn down still counts as a command.
bool SimulatedTrainEngine::Handle(const EngineCodec::Frame& frame)
{
    const Bytes& payload = frame.payload;
    const auto identifier = static_cast<Identifier>(frame.identifier);
    switch (identifier) {
    case Identifier::RemoteControl: HandleRemoteControl(payload); return true;
    case Identifier::SetLightColor: HandleSetLightColor(payload); return true;
    case Identifier::PlayRecordedSound: HandlePlayRecordedSound(payload); return true;
    case Identifier::PlaySoundByID: HandlePlaySound(payload); return true;
    case Identifier::StorePortalActionRequest: HandleStorePortalAction(payload); return true;
    case Identifier::TagConfigureRequest: HandleTagConfigure(payload); return true;
    case Identifier::ChangeSoundRequest: HandleChangeSound(payload); return true;
    case Identifier::FactoryResetRequest: HandleFactoryReset(payload); return true;
    case Identifier::TrainStatusRequest:
    case Identifier::FirmwareVersionRequest:
        if (payload != Bytes{0}) break;
        Answer(identifier, EngineCodec::ResponseTo(identifier),
               identifier == Identifier::TrainStatusRequest ? Bytes{MotorStatus()} : _firmwareVersion);
        return true;
    default: break;
    }
    Log::Warning("Engine does not take {0} with payload {1}; dropped.", identifier, payload);
    return false;
}

// The high four bits give the direction, the low four the speed: 0x13 is backward at 3, 0x05
// forward at 5. The payload is checked before the running program is touched, so a bad one does
// not end it.
void SimulatedTrainEngine::HandleRemoteControl(const Bytes& payload)
{
    const int direction = payload.size() == 1 ? payload[0] >> 4 : -1;
    const int speed = payload.size() == 1 ? payload[0] & 0x0F : -1;
    if (direction < 0 || direction > 1 || speed > 8) {
        Log::Warning("Engine ignored remote control payload {0}.", payload);
        return;
    }
    if (_program) EndProgram("a drive command took over");
    // A stop carries no direction; the engine keeps the one it had.
    if (speed == 0) {
        _motion.Stop();
    } else {
        _motion.Drive(direction == 1 ? Direction::Backward : Direction::Forward, speed);
    }
}

void SimulatedTrainEngine::HandleSetLightColor(const Bytes& payload)
{
    if (payload.size() != 1 || !EngineCatalogue::IsLightState(payload[0])) {
        Log::Warning("Engine ignored light payload {0}.", payload);
        return;
    }
    _light.Set(payload[0]);
}

void SimulatedTrainEngine::HandlePlayRecordedSound(const Bytes& payload)
{
    if (payload == Bytes{0}) {
        _sound.Stop();
    } else if (payload != Bytes{1}) {
        Log::Warning("Engine ignored play-recording payload {0}.", payload);
    } else if (!_lastStoredSlot) {
        Log::Warning("Engine has no recording to play.");
    } else {
        Play(*_lastStoredSlot, false);
    }
}

void SimulatedTrainEngine::HandlePlaySound(const Bytes& payload)
{
    if (payload.size() != 1) {
        Log::Warning("Engine ignored play payload {0}.", payload);
    } else if (payload[0] == EngineCatalogue::StopPlaying) {
        _sound.Stop();
    } else if (EngineCatalogue::IsSoundSlot(payload[0])) {
        Play(payload[0], false);
    } else if (payload[0] != EngineCatalogue::NoSound) {
        Log::Warning("Engine has no sound slot {0}.", payload[0]);
    }
}

// A slot with nothing to play also silences the sound before it. The start is taken from `_clock`,
// the time of the event being handled, so a step handled late keeps its exact timing.
void SimulatedTrainEngine::Play(std::uint8_t slot, bool loops)
{
    const auto seconds = SoundSeconds(slot);
    if (!seconds) {
        Log::Info("Engine has nothing to play in slot {0}.", slot);
        _sound.Stop();
        return;
    }
    _sound.Start(slot, *seconds, loops, _clock);
}

// The payload is tag, status, step count and 6 bytes a step: 4 steps need 3 + 24 = 27 bytes, and
// the third step starts at byte 15. The size is checked first because the later checks read the
// first three bytes. A running program is not affected, since `ProgramRunner` holds its own copy
// of the steps.
void SimulatedTrainEngine::HandleStorePortalAction(const Bytes& payload)
{
    std::string problem;
    if (payload.size() < 3)
        problem = fmt::format("{0} bytes cannot hold tag, status and step count", payload.size());
    else if (!EngineCatalogue::IsTag(payload[0]))
        problem = fmt::format("{0} is no tag", payload[0]);
    else if (payload[1] >= EngineCatalogue::EngineStatusCount)
        problem = fmt::format("{0} is no engine status", payload[1]);
    else if (payload.size() != 3 + std::size_t{payload[2]} * 6)
        problem = fmt::format("{0} steps need {1} bytes, the payload has {2}", payload[2], 3 + payload[2] * 6,
                              payload.size());
    if (!problem.empty()) {
        Log::Warning("Engine refused a program: {0}.", problem);
        Answer(Identifier::StorePortalActionRequest, Identifier::StorePortalActionResponse, Bytes{1});
        return;
    }
    Program program(payload[2]);
    for (std::size_t i = 0; i < program.size(); ++i)
        std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(3 + 6 * i), 6, program[i].begin());
    // Replaces the program for the same tag and status. A count of 0 stores an empty one, which
    // `ReadTag` treats like none.
    _programs[{payload[0], payload[1]}] = std::move(program);
    Answer(Identifier::StorePortalActionRequest, Identifier::StorePortalActionResponse, Bytes{0});
}

void SimulatedTrainEngine::HandleTagConfigure(const Bytes& payload)
{
    if (payload.size() != 2) {
        Log::Warning("Engine ignored tag configuration payload {0}.", payload);
        return;
    }
    const std::uint8_t tag = payload[0];
    const auto bundle = EngineCatalogue::BundleOfTag(tag);
    // A configured tag is answered by its offset from the first tag, an unconfigured one by itself.
    const Bytes answer =
        bundle && HasContentForBundle(*bundle)
            ? Bytes{static_cast<std::uint8_t>(tag - EngineCatalogue::FirstTag), payload[1], ConfiguredMarker}
            : Bytes{tag, payload[1], NotConfiguredMarker};
    Answer(Identifier::TagConfigureRequest, Identifier::TagConfigureResponse, answer);
}

void SimulatedTrainEngine::HandleChangeSound(const Bytes& payload)
{
    const bool valid = payload.size() == 2 && EngineCatalogue::IsSoundTarget(payload[0]) &&
                       EngineCatalogue::IsSoundChoiceFor(payload[0], payload[1]);
    if (!valid) {
        Log::Warning("Engine refused sound change {0}.", payload);
        Answer(Identifier::ChangeSoundRequest, Identifier::ChangeSoundResponse, Bytes{1});
        return;
    }
    // The target for all is spread over the single ones and not stored itself, so a later single
    // choice replaces just its own entry.
    if (payload[0] == EngineCatalogue::AllSoundTargets) {
        for (std::uint8_t target : EngineCatalogue::SingleSoundTargets()) _soundChoices[target] = payload[1];
    } else {
        _soundChoices[payload[0]] = payload[1];
    }
    Answer(Identifier::ChangeSoundRequest, Identifier::ChangeSoundResponse, Bytes{0});
}

// Forgets programs, sound choices, uploaded sounds and the last recording. The factory bundles,
// mode, light and motion stay as they are.
void SimulatedTrainEngine::HandleFactoryReset(const Bytes& payload)
{
    const Bytes confirmation(EngineCodec::FactoryResetConfirmation.begin(),
                             EngineCodec::FactoryResetConfirmation.end());
    if (payload != confirmation) {
        Log::Warning("Engine refused a factory reset without its confirmation: {0}.", payload);
        Answer(Identifier::FactoryResetRequest, Identifier::FactoryResetResponse, Bytes{1});
        return;
    }
    _programs.clear();
    _soundChoices.clear();
    _slots.clear();
    _receivedContent.clear();
    _lastStoredSlot.reset();
    if (_program) EndProgram("the factory reset forgot it");
    ++_factoryResets;
    Answer(Identifier::FactoryResetRequest, Identifier::FactoryResetResponse, Bytes{0});
}

// The callback posted here calls `CatchUp` again, so one update follows another until nothing is
// left to time.
void SimulatedTrainEngine::CatchUp()
{
    AdvanceTo(engine::Time::timeAsDouble());
    ScheduleUpdate();
}

// Every event up to `now` is handled at its own time, so a timeline does not depend on the
// length of the frames.
void SimulatedTrainEngine::AdvanceTo(double now)
{
    // The clocks restart with a new harness.
    _clock = std::min(_clock, now);
    bool changed = false;
    // Each round finds the next event, a tag or a timed one, moves there and handles it. Both
    // times are worked out anew each round, since an event can change speed, direction, sound or
    // program.
    for (;;) {
        const auto ahead = TagAhead();
        // Assumes a constant speed up to the tag: 0.6 m at 0.3 m/s is 2 s after `_clock`.
        // `TagAhead` gives nothing unless the engine moves.
        const double arrival = ahead ? _clock + ahead->metres / _motion.MetresPerSecond() : Never;
        const double timed = TimedEventAt();
        // A tag reached at a timed event, give or take a rounding error, is reached then: else the
        // engine would stop a hair short of it and take it for one already passed.
        const bool atTag =
            ahead && (arrival <= timed || (arrival - timed) * _motion.MetresPerSecond() < Track::SamePlaceMetres);
        // The lower bound keeps `_clock` from running backward for an event that is already due.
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
        // Set before the events are handled, as new steps, sounds and patterns take their start
        // from it.
        _clock = next;
        HandleEventsAt(next, reached);
        changed = true;
    }
    if (_track && _motion.Moving() && now > _clock) {
        _motion.MoveFor(now - _clock, _track->Length());
        changed = true;
    }
    // The last event may lie up to `SameTimeSeconds` after `now`; the clock then stays there.
    _clock = std::max(_clock, now);
    if (changed) Changed.Invoke();
}

double SimulatedTrainEngine::TimedEventAt() const
{
    const double next = std::min(_sound.PassEndsAt(), _light.PatternEndsAt());
    return _program ? std::min(next, _program->NextStepAt(_sound)) : next;
}

std::optional<Track::Ahead> SimulatedTrainEngine::TagAhead() const
{
    if (!_track || !_motion.Moving()) return std::nullopt;
    return _track->NextTag(_motion.Position(), CurrentDirection() == Direction::Forward);
}

// At one moment the ended pass is counted and the light pattern ended, then the tag is read, and
// last the program moves on. Counting first lets a step that waits for `SoundEnd` find its
// condition met.
void SimulatedTrainEngine::HandleEventsAt(double time, std::optional<std::uint8_t> reachedTag)
{
    bool passEnded = _sound.PassEndsAt() <= time;
    if (passEnded) _sound.CountPassEnd();
    if (_light.PatternEndsAt() <= time) _light.EndPattern();
    if (reachedTag) ReadTag(*reachedTag);
    // The step that follows a pass's end decides whether the sound loops on (a sound it started
    // itself is left alone); the steps after it wait for the next pass.
    const auto loopOrEnd = [&] {
        // The pass end is still due only if the step left the sound alone: a sound started now
        // ends later, and a stopped one gives `Never`.
        if (passEnded && _sound.PassEndsAt() <= time) _sound.LoopOrEnd();
        passEnded = false;
    };
    // Steps that wait for nothing all start at the same `time`, one per round. Each round uses up
    // a step or ends the program, so the loop comes to an end.
    while (_program && _program->NextStepAt(_sound) <= time) {
        if (_program->Advance(_sound, time)) {
            StartStep();
        } else {
            EndProgram("its last step is over");
        }
        loopOrEnd();
    }
    loopOrEnd();
}

// `_updatePosted` allows one waiting callback at a time. The callback clears it before `CatchUp`;
// otherwise no further update could be posted and the timeline would stand still.
void SimulatedTrainEngine::ScheduleUpdate()
{
    if (_updatePosted || !Busy()) return;
    _updatePosted = true;
    engine::MainThread::Post([self = _self.Get()] {
        auto* engine = self.Lock();
        if (!engine) return;
        engine->_updatePosted = false;
        engine->CatchUp();
    });
}

bool SimulatedTrainEngine::Busy() const
{
    return _program || _sound.Playing() || _light.PatternEndsAt() < Never || (_track && _motion.Moving());
}

// Status and notification are taken before the tag acts, so a crash tag is notified with the mode
// from before it. While a program runs, a tag is notified and reported but has no further effect,
// not even a stop.
void SimulatedTrainEngine::ReadTag(std::uint8_t code)
{
    const std::uint8_t status = ProgramStatus();
    Send(EngineCodec::Encode(Identifier::DetectTagChangeStepNotify, Bytes{code, MotorStatus()}));
    if (_program) {
        Report(EngineEvent::Kind::TagPassed, code, status,
               fmt::format("passed while the program of {0} runs", EngineCatalogue::TagName(_program->Tag())));
        return;
    }
    if (!EngineCatalogue::IsTag(code)) {
        // `ActOnTag` runs before `Report` is entered, so the event's position and listeners see
        // the engine after the action, while `status` is the one before.
        Report(EngineEvent::Kind::TagPassed, code, status, ActOnTag(code));
        return;
    }
    _lastAccessory = code;
    const Program* program = StoredProgram(code, status);
    if (!program || program->empty()) {
        Report(EngineEvent::Kind::TagPassed, code, status,
               fmt::format("no program for {0}: nothing changes", EngineCatalogue::EngineStatusName(status)));
        return;
    }
    // Reported before `_program` is set, so this event carries step 0 of 0 and comes ahead of the
    // first step's own event.
    Report(EngineEvent::Kind::TagPassed, code, status,
           fmt::format("runs its {0} program of {1} steps", EngineCatalogue::EngineStatusName(status),
                       program->size()));
    _program.emplace(code, status, *program, _sound, _clock);
    StartStep();
}

// Carries out the tag's action and returns its wording for the event. Breaking down and repair
// change the mode only, not the motion.
std::string SimulatedTrainEngine::ActOnTag(std::uint8_t code)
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

// Reports last, so that listeners see the whole step applied. A kept sound still takes its looping
// flag from this step, which can let it end after the current pass.
void SimulatedTrainEngine::StartStep()
{
    const ActionStep& step = _program->CurrentStep();
    switch (step.SoundAction()) {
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
    case ActionStep::Motion::Washing: _motion.Drive(CurrentDirection(), 0, TrackMotion::Kind::Washing); break;
    }
    // With both flags the worse status wins.
    if (step.SetsSlow()) _mode = MotorMode::Slow;
    if (step.SetsBroken()) _mode = MotorMode::Broken;
    Report(EngineEvent::Kind::StepStarted, _program->Tag(), _program->Status(), step.Describe());
}

// Needs a running program. A looping sound plays its pass to the end and stops; light and motion
// go on as they are. `_program` is cleared after the report, which reads its step numbers.
void SimulatedTrainEngine::EndProgram(const std::string& why)
{
    _sound.SetLooping(false);
    Report(EngineEvent::Kind::ProgramEnded, _program->Tag(), _program->Status(), why);
    _program.reset();
}

void SimulatedTrainEngine::Report(EngineEvent::Kind kind, std::uint8_t tag, std::uint8_t status, std::string text)
{
    EngineEvent event{kind, _clock, tag, status, _motion.Position(), 0, 0, std::move(text)};
    if (_program) {
        event.step = _program->StepIndex();
        event.steps = _program->StepCount();
    }
    const std::string what = kind == EngineEvent::Kind::StepStarted
                                 ? fmt::format("step {0}/{1}:", event.step + 1, event.steps)
                                 : kind == EngineEvent::Kind::ProgramEnded ? std::string("ends:") : std::string("tag:");
    Log::Info("Engine at {0:.3f} s, {1:.2f} m: {2} {3} {4}.", event.time, event.position,
              EngineCatalogue::TagName(tag), what, event.text);
    Happened.Invoke(event);
    Changed.Invoke();
}

// Either identifier in `faults.unanswered` withholds the answer; what the request changed in the
// engine stays changed.
void SimulatedTrainEngine::Answer(Identifier request, Identifier response, Bytes payload)
{
    const auto withheld = [this](Identifier id) { return faults.unanswered.contains(static_cast<std::uint8_t>(id)); };
    if (faults.answerNothing || withheld(request) || withheld(response)) {
        Log::Info("Engine withholds its answer to {0}.", request);
        return;
    }
    Bytes frame = EngineCodec::Encode(response, payload);
    if (faults.answerDelaySeconds <= 0) {
        Send(std::move(frame));
        return;
    }
    // The frame is built before the delay, so a late status answer tells the state at the request.
    // The link may be gone by then, which `Send` checks.
    engine::MainThread::PostAfter(faults.answerDelaySeconds, [self = _self.Get(), frame = std::move(frame)] {
        if (auto* engine = self.Lock()) engine->Send(frame);
    });
}

void SimulatedTrainEngine::Send(Bytes frame)
{
    if (!IsConnected()) {
        Log::Info("Engine {0} is not connected; {1} not sent.", Address(), frame);
        return;
    }
    // Entered before the faults below alter the frame, so `_sent` keeps it with its correct
    // checksum and without the prefix.
    _sent.push_back(frame);
    // The checksum is the last byte; adding 1 makes it wrong for any value, as 0xFF wraps to 0x00.
    if (faults.corruptChecksums) ++frame.back();
    frame.insert(frame.begin(), faults.garbagePrefix.begin(), faults.garbagePrefix.end());
    SendWithFaults(std::move(frame));
    Changed.Invoke();
}

void SimulatedTrainEngine::SendWithFaults(Bytes bytes)
{
    if (!faults.joinNotificationPairs) {
        // One can still be held if joining was switched off in the meantime; it goes out first to
        // keep the order.
        if (_held) NotifyInParts(*std::exchange(_held, std::nullopt));
        NotifyInParts(bytes);
        return;
    }
    if (_held) {
        bytes.insert(bytes.begin(), _held->begin(), _held->end());
        _held.reset();
        NotifyInParts(bytes);
        return;
    }
    _held = std::move(bytes);
    // The serial ties the timer to this notification. Without it, the timer of a first one,
    // already joined with a second, could send a third too early.
    engine::MainThread::PostAfter(JoinWindowSeconds, [self = _self.Get(), serial = ++_heldSerial] {
        auto* engine = self.Lock();
        if (!engine) return;
        auto& me = *engine;
        if (me._held && me._heldSerial == serial && me.IsConnected())
            me.NotifyInParts(*std::exchange(me._held, std::nullopt));
    });
}

void SimulatedTrainEngine::NotifyInParts(const Bytes& bytes)
{
    // The inner `max` turns a negative setting into 1 before it becomes unsigned. An empty
    // notification still goes out as one part.
    const std::size_t parts =
        std::clamp<std::size_t>(std::max(faults.splitNotificationsInto, 1), 1, std::max<std::size_t>(bytes.size(), 1));
    const std::size_t base = bytes.size() / parts;
    // The first `longer` parts take one byte more: 10 bytes in 3 parts give 4, 3 and 3.
    const std::size_t longer = bytes.size() % parts;
    auto begin = bytes.begin();
    for (std::size_t i = 0; i < parts; ++i) {
        const auto end = begin + static_cast<std::ptrdiff_t>(base + (i < longer ? 1 : 0));
        Notify(NotifyCharacteristicUuid, Bytes(begin, end));
        begin = end;
    }
}

// Does not catch up first, so position, step and sound are those of the last advance.
std::string SimulatedTrainEngine::Describe() const
{
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Engine \"{0}\" at {1}, {2}", Name().value_or(""), Address(),
                                IsConnected() ? "connected" : "not connected"));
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
    // Bundles whose slots all have content, be it from the factory or uploaded; the factory list
    // is shown apart from them.
    std::vector<int> bundles;
    for (int b = 1; b <= EngineCatalogue::BundleCount; ++b)
        if (HasContentForBundle(b)) bundles.push_back(b);
    lines.push_back(fmt::format("Content: bundles [{0}]; from the factory [{1}]; received slots [{2}]",
                                fmt::join(bundles, " "), fmt::join(_factoryBundles, " "),
                                fmt::join(_receivedContent, " ")));
    std::vector<std::string> choices;
    for (const auto& [target, value] : _soundChoices) choices.push_back(fmt::format("{0}={1}", target, value));
    lines.push_back(fmt::format("Sound choices: [{0}]", fmt::join(choices, " ")));
    std::vector<std::string> programs;
    for (const auto& [key, program] : _programs)
        programs.push_back(fmt::format("{0}/{1}:{2}", key.first, key.second, program.size()));
    lines.push_back(fmt::format("Programs (tag/status:steps): [{0}]", fmt::join(programs, " ")));
    std::vector<std::string> slots;
    for (const auto& [slot, stream] : _slots) slots.push_back(fmt::format("{0}:{1}", slot, stream.size()));
    lines.push_back(fmt::format("Slots (slot:bytes): [{0}]", fmt::join(slots, " ")));
    lines.push_back(_upload ? fmt::format("Upload: slot {0}, {1} of {2} packets", _upload->Slot(),
                                          _upload->PacketsSeen(), _upload->ExpectedPackets())
                            : "Upload: none");
    const auto count = [this](ReceivedWrite::Kind kind) {
        return std::count_if(_received.begin(), _received.end(),
                             [kind](const ReceivedWrite& w) { return w.kind == kind; });
    };
    lines.push_back(fmt::format(
        "Link: {0} writes received ({1} refused, {2} dropped), {3} frames sent, {4} factory resets", _received.size(),
        count(ReceivedWrite::Kind::RefusedPacket), count(ReceivedWrite::Kind::Dropped), _sent.size(), _factoryResets));
    return fmt::format("{0}\n", fmt::join(lines, "\n"));
}

std::span<const common::EnumName<SimulatedTrainEngine::MotorMode>> NameTable(SimulatedTrainEngine::MotorMode)
{
    using E = SimulatedTrainEngine::MotorMode;
    // Static, as the returned span points into it after the call.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Normal),
        TOYTRAIN_NAMED(Slow),
        TOYTRAIN_NAMED(Broken),
        TOYTRAIN_NAMED(Washing),
    };
    return entries;
}

}  // namespace toytrain::sim
