/*
 * Plays the engine's end of a Bluetooth link: writes from the central come in through OnWrite, are
 * sorted by Receive into upload packets, upload headers and command frames, and act on the
 * behaviour object or its content. Replies go through Answer, which can withhold or delay them,
 * then Send, which logs the frame and damages it if told to, then SendWithFaults and
 * NotifyInParts, which decide how the bytes are grouped into callbacks. Key presses and tag
 * notifications join that path at Send. An upload is state kept across writes, from its header
 * until it finishes, is replaced or the link drops.
 */
#include "sim/SimulatedTrainEngine.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "sim/EngineCatalogue.h"
#include "sim/GattUuid.h"

namespace toytrain::sim {

using common::Bytes;
using common::Log;

namespace {
// A free function because its result goes to the base class constructor, before any member of the
// engine exists. A list given in the options replaces the default one as a whole, even when it is
// empty.
std::vector<VirtualPeripheral::Service> ServicesOf(const SimulatedTrainEngine::Options& options)
{
    return options.services ? *options.services : SimulatedTrainEngine::DefaultServices();
}

}  // namespace

// The behaviour object reaches the outside only through these three callbacks: state changes,
// track events, and the tag notification that goes out as a frame. They capture this, so the
// engine must stay at one address.
SimulatedTrainEngine::SimulatedTrainEngine(Options options)
    : VirtualPeripheral(options.address, options.name, ServicesOf(options)),
      _firmwareVersion(options.firmwareVersion),
      _maximumStreamBytes(options.maximumStreamBytes),
      _behaviour(options.contentBundles, options.track, options.position,
                 {[this] { Changed.Invoke(); }, [this](const EngineEvent& event) { Happened.Invoke(event); },
                  [this](std::uint8_t code, std::uint8_t motorStatus) {
                      Send(EngineCodec::Encode(Identifier::DetectTagChangeStepNotify, Bytes{code, motorStatus}));
                  }}),
      _self(this)
{
    advertisedServiceUuids = {ServiceUuid};
}

// Delayed answers and held notifications lock this handle before they touch the engine, so it has
// to end with the engine.
SimulatedTrainEngine::~SimulatedTrainEngine() { _self.End(); }

std::vector<VirtualPeripheral::Service> SimulatedTrainEngine::DefaultServices()
{
    // The UUIDs mix short and full forms and both letter cases, so comparing them as plain text
    // would miss matches; "1800" stands for 00001800-0000-1000-8000-00805F9B34FB. Use
    // GattUuid::Same.
    return {
        {"1800", {{"2A00"}, {"2a01"}}},
        {"00001801-0000-1000-8000-00805f9b34fb", {{"00002A05-0000-1000-8000-00805F9B34FB", false, true}}},
        {"180a", {{"2A29"}, {"00002a26-0000-1000-8000-00805f9b34fb"}}},
        {"b11b0001-bf9b-4a20-ba07-9218fec577d7",
         {{"b11b0003-bf9b-4a20-ba07-9218fec577d7", false, true}, {WriteCharacteristicUuid, true, false}}},
    };
}

// Goes straight to Send, so the answer faults (answerNothing, unanswered, answerDelaySeconds) do
// not touch it, while a wrong checksum, garbage prefix, joining and splitting do.
void SimulatedTrainEngine::PressKey(Key key)
{
    Send(EngineCodec::Encode(Identifier::PressKeyNotify, Bytes{static_cast<std::uint8_t>(key)}));
}

// Sends the bytes exactly as given, in one callback: none of the notification faults apply. They
// are still logged among the sent frames.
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

void SimulatedTrainEngine::OnDisconnected()
{
    Log::Info("Engine {0} disconnected.", Address());
    // No answer is sent, as there is no link to carry it. The slot keeps what it held before,
    // because a stream is stored only once its upload has finished.
    if (_upload) {
        Log::Warning("Engine abandoned the upload into slot {0} after {1} of {2} packets: the link dropped.",
                     _upload->Slot(), _upload->PacketsSeen(), _upload->ExpectedPackets());
        _upload.reset();
    }
    // A notification held for this connection must not be joined to the first one of the next.
    _held.reset();
    Changed.Invoke();
}

void SimulatedTrainEngine::OnWrite(const Characteristic& characteristic, const Bytes& data, bool withResponse)
{
    // The clocks are read before any handling, so the entry carries the arrival time. The kind is
    // known only after Receive, which is why the entry is appended later; an answer sent during
    // handling is therefore logged before the write that caused it.
    ReceivedWrite write{data, withResponse, engine::Time::timeAsDouble(), engine::Time::realtimeAsDouble()};
    // Events already due come first, so that the write acts on the engine's present state.
    // ScheduleUpdate follows the handling because a write can change what is due next.
    _behaviour.CatchUp();
    if (GattUuid::Same(characteristic.uuid, WriteCharacteristicUuid)) {
        write.kind = Receive(data, withResponse);
    } else {
        Log::Warning("Engine ignored {0} written to characteristic {1}.", data, characteristic.uuid);
        write.kind = ReceivedWrite::Kind::Dropped;
    }
    _received.push_back(std::move(write));
    // Counts writes to any characteristic, dropped ones included. With 1 the link drops after this
    // write; with 2 it drops after the next. The fault is cleared before the drop, so it does not
    // strike again after a reconnect.
    if (faults.dropLinkAfterWrites && --*faults.dropLinkAfterWrites <= 0) {
        faults.dropLinkAfterWrites.reset();
        Log::Info("Engine {0} drops the link as told.", Address());
        DropLink();
    }
    _behaviour.ScheduleUpdate();
    Changed.Invoke();
}

// The order of the tests matters. Packet bytes are free data that could resemble a frame, so they
// are taken first. A program frame has 7 + 6n bytes for n steps, 13 for one and 19 for two, and so
// never the 16 of a packet. Writes of other sizes are still handled during an upload and do not
// end it.
ReceivedWrite::Kind SimulatedTrainEngine::Receive(const Bytes& data, bool withResponse)
{
    // While an upload runs every 16-byte write is one of its packets; commands are never 16 bytes.
    if (_upload && data.size() == EngineCodec::UploadPacketBytes) return AddUploadPacket(data, withResponse);
    // A header begins with the same start byte as a frame, so it must be recognised before Decode
    // sees it.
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

void SimulatedTrainEngine::BeginUpload(const Bytes& data)
{
    const auto header = EngineCodec::DecodeUploadHeader(data);
    // The replaced upload gets its own failure answer. If the new header is refused as well, the
    // central receives two failures, one for each upload.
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
    // An accepted header gets no answer; the single answer comes when the upload ends. The slot
    // number is not checked until then either.
    _upload.emplace(header.slot, header.streamLength);
    // The gap before the first packet is measured from the header.
    _lastUploadPacketTime = engine::Time::timeAsDouble();
}

ReceivedWrite::Kind SimulatedTrainEngine::AddUploadPacket(const Bytes& data, bool withResponse)
{
    const double now = engine::Time::timeAsDouble();
    const double gap = now - _lastUploadPacketTime;
    // Updated for refused packets too, so the gap runs from the last arrival, not the last
    // accepted packet. With a minimum of 0.02 s and packets 0.01 s apart, each one is refused,
    // although every second one is 0.02 s after the one before last.
    _lastUploadPacketTime = now;
    auto kind = ReceivedWrite::Kind::UploadPacket;
    // The tolerance keeps a gap of exactly the minimum, summed from frame deltas, acceptable.
    if (faults.minimumPacketGapSeconds > 0 && gap < faults.minimumPacketGapSeconds - 1e-9) {
        Log::Warning("Engine refused upload packet {0} of {1}: it came {2:.3f} s after the previous one.",
                     _upload->PacketsSeen() + 1, _upload->ExpectedPackets(), gap);
        // The upload goes on after a refusal; the failure is reported when it ends, not at this
        // packet.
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
    // The upload is taken out before anything is answered, because Send raises Changed and a
    // listener must no longer find an upload running.
    const AudioUpload upload = std::move(*_upload);
    _upload.reset();
    // A fault in the transfer is reported ahead of a bad slot. Either way nothing is stored, so
    // the slot keeps its earlier stream.
    auto problem = upload.Problem();
    if (!problem && !EngineCatalogue::IsSoundSlot(upload.Slot()))
        problem = fmt::format("{0} is no sound slot", upload.Slot());
    if (problem) {
        Log::Warning("Engine refused the upload into slot {0}: {1}.", upload.Slot(), *problem);
        Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{1});
        return;
    }
    _behaviour.Content().StoreStream(upload.Slot(), upload.Stream());
    Log::Info("Engine stored {0} bytes in slot {1}.", upload.StreamLength(), upload.Slot());
    Answer(Identifier::RecordSoundById, Identifier::ChangeSoundResponse, Bytes{0});
}

// True means that the engine knows the identifier, not that it accepted the payload: most handlers
// refuse bad payloads themselves, and the write still counts as a Command.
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
        // Both requests must carry exactly one zero byte. Anything else leaves the switch and is
        // logged and dropped without an answer.
        if (payload != Bytes{0}) break;
        Answer(identifier, EngineCodec::ResponseTo(identifier),
               identifier == Identifier::TrainStatusRequest ? Bytes{MotorStatus()} : _firmwareVersion);
        return true;
    default: break;
    }
    Log::Warning("Engine does not take {0} with payload {1}; dropped.", identifier, payload);
    return false;
}

void SimulatedTrainEngine::HandleRemoteControl(const Bytes& payload)
{
    // The high nibble is the direction, the low one the speed: 0x15 drives backward at 5, while
    // 0x09 is ignored because speeds end at 8. A payload of the wrong size gives -1 and fails the
    // direction test.
    const int direction = payload.size() == 1 ? payload[0] >> 4 : -1;
    const int speed = payload.size() == 1 ? payload[0] & 0x0F : -1;
    if (direction < 0 || direction > 1 || speed > 8) {
        Log::Warning("Engine ignored remote control payload {0}.", payload);
        return;
    }
    _behaviour.Drive(direction == 1 ? Direction::Backward : Direction::Forward, speed);
}

void SimulatedTrainEngine::HandleSetLightColor(const Bytes& payload)
{
    if (payload.size() != 1 || !EngineCatalogue::IsLightState(payload[0])) {
        Log::Warning("Engine ignored light payload {0}.", payload);
        return;
    }
    _behaviour.SetLight(payload[0]);
}

void SimulatedTrainEngine::HandlePlayRecordedSound(const Bytes& payload)
{
    // One byte decides: 0 stops the sound, 1 plays the last recording. Neither is answered.
    if (payload == Bytes{0}) {
        _behaviour.StopSound();
    } else if (payload != Bytes{1}) {
        Log::Warning("Engine ignored play-recording payload {0}.", payload);
    } else {
        _behaviour.PlayLastRecording();
    }
}

void SimulatedTrainEngine::HandlePlaySound(const Bytes& payload)
{
    if (payload.size() != 1) {
        // StopPlaying is tested before the slots because it is not one. NoSound passes without
        // effect or warning: it does not stop a sound that is playing.
        Log::Warning("Engine ignored play payload {0}.", payload);
    } else if (payload[0] == EngineCatalogue::StopPlaying) {
        _behaviour.StopSound();
    } else if (EngineCatalogue::IsSoundSlot(payload[0])) {
        _behaviour.PlaySound(payload[0]);
    } else if (payload[0] != EngineCatalogue::NoSound) {
        Log::Warning("Engine has no sound slot {0}.", payload[0]);
    }
}

void SimulatedTrainEngine::HandleStorePortalAction(const Bytes& payload)
{
    std::string problem;
    // The size test comes first because the later ones read bytes 0 to 2. Two steps need 3 + 2 * 6
    // = 15 bytes exactly. A count of 0 is accepted and stores an empty program; the contents of
    // the steps are not checked here.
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
    // Step 0 takes payload bytes 3 to 8, step 1 bytes 9 to 14.
    for (std::size_t i = 0; i < program.size(); ++i)
        std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(3 + 6 * i), 6, program[i].begin());
    _behaviour.Content().StoreProgram(payload[0], payload[1], std::move(program));
    Answer(Identifier::StorePortalActionRequest, Identifier::StorePortalActionResponse, Bytes{0});
}

void SimulatedTrainEngine::HandleTagConfigure(const Bytes& payload)
{
    if (payload.size() != 2) {
        Log::Warning("Engine ignored tag configuration payload {0}.", payload);
        return;
    }
    const std::uint8_t tag = payload[0];
    // Tag 89 is answered as 12 when its bundle has content and as 89 when it has not. Offsets end
    // at 14 and tags start at 77, so the two cannot be confused. The second payload byte is
    // returned unchanged, and a code that belongs to no bundle is answered as not configured.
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
    // The choice is spread over the single targets, so AllSoundTargets itself is never stored as a
    // key.
    if (payload[0] == EngineCatalogue::AllSoundTargets) {
        for (std::uint8_t target : EngineCatalogue::SingleSoundTargets()) _behaviour.Content().ChooseSound(target, payload[1]);
    } else {
        _behaviour.Content().ChooseSound(payload[0], payload[1]);
    }
    Answer(Identifier::ChangeSoundRequest, Identifier::ChangeSoundResponse, Bytes{0});
}

void SimulatedTrainEngine::HandleFactoryReset(const Bytes& payload)
{
    const Bytes confirmation(EngineCodec::FactoryResetConfirmation.begin(),
                             EngineCodec::FactoryResetConfirmation.end());
    // The payload must equal the two confirmation bytes exactly, with nothing before or after
    // them.
    if (payload != confirmation) {
        Log::Warning("Engine refused a factory reset without its confirmation: {0}.", payload);
        Answer(Identifier::FactoryResetRequest, Identifier::FactoryResetResponse, Bytes{1});
        return;
    }
    _behaviour.FactoryReset();
    Answer(Identifier::FactoryResetRequest, Identifier::FactoryResetResponse, Bytes{0});
}

// Every event up to `now` is handled at its own time, so a timeline does not depend on the
// length of the frames.
void SimulatedTrainEngine::Answer(Identifier request, Identifier response, Bytes payload)
{
    // Either identifier withholds the answer. Uploads and sound changes share response 214, so
    // listing 214 silences both, while 6 silences only uploads and 86 only sound changes. The
    // request has taken effect either way.
    const auto withheld = [this](Identifier id) { return faults.unanswered.contains(static_cast<std::uint8_t>(id)); };
    if (faults.answerNothing || withheld(request) || withheld(response)) {
        Log::Info("Engine withholds its answer to {0}.", request);
        return;
    }
    // Encoded now, so a delayed answer reports the state at the time of the request. Whether the
    // link is up is checked when it is sent.
    Bytes frame = EngineCodec::Encode(response, payload);
    if (faults.answerDelaySeconds <= 0) {
        Send(std::move(frame));
        return;
    }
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
    // Logged before the faults are applied, so the log shows the correct frame and not the damaged
    // bytes.
    _sent.push_back(frame);
    // The checksum is the last byte; adding one, with 255 wrapping to 0, makes it wrong whatever
    // it was.
    if (faults.corruptChecksums) ++frame.back();
    frame.insert(frame.begin(), faults.garbagePrefix.begin(), faults.garbagePrefix.end());
    SendWithFaults(std::move(frame));
    Changed.Invoke();
}

void SimulatedTrainEngine::SendWithFaults(Bytes bytes)
{
    if (!faults.joinNotificationPairs) {
        // One may still be held from before joining was switched off; it goes first to keep the
        // order.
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
    // The serial ties the timer to the notification it was started for. If A is held as 1 and
    // joined by B, and C is then held as 2, A's timer finds C waiting but sees 2 instead of 1 and
    // leaves it its full window.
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
    // The inner max works on the signed setting: a negative number turned into size_t would be
    // huge and give one part per byte. Three bytes split into five become three parts, and an
    // empty notification still goes out once.
    const std::size_t parts =
        std::clamp<std::size_t>(std::max(faults.splitNotificationsInto, 1), 1, std::max<std::size_t>(bytes.size(), 1));
    const std::size_t base = bytes.size() / parts;
    // The first parts take one extra byte each until the remainder is used up: 10 bytes in 3 parts
    // go out as 4, 3 and 3.
    const std::size_t longer = bytes.size() % parts;
    auto begin = bytes.begin();
    for (std::size_t i = 0; i < parts; ++i) {
        const auto end = begin + static_cast<std::ptrdiff_t>(base + (i < longer ? 1 : 0));
        Notify(NotifyCharacteristicUuid, Bytes(begin, end));
        begin = end;
    }
}

std::string SimulatedTrainEngine::Describe() const
{
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Engine \"{0}\" at {1}, {2}", Name().value_or(""), Address(),
                                IsConnected() ? "connected" : "not connected"));
    for (std::string& line : _behaviour.Describe()) lines.push_back(std::move(line));
    lines.push_back(_upload ? fmt::format("Upload: slot {0}, {1} of {2} packets", _upload->Slot(),
                                          _upload->PacketsSeen(), _upload->ExpectedPackets())
                            : "Upload: none");
    // The refused and dropped writes are also part of the total received. The frames sent include
    // raw ones and any that were held and never delivered.
    const auto count = [this](ReceivedWrite::Kind kind) {
        return std::count_if(_received.begin(), _received.end(),
                             [kind](const ReceivedWrite& w) { return w.kind == kind; });
    };
    lines.push_back(fmt::format(
        "Link: {0} writes received ({1} refused, {2} dropped), {3} frames sent, {4} factory resets", _received.size(),
        count(ReceivedWrite::Kind::RefusedPacket), count(ReceivedWrite::Kind::Dropped), _sent.size(), FactoryResets()));
    return fmt::format("{0}\n", fmt::join(lines, "\n"));
}

}  // namespace toytrain::sim
