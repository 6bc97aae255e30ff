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

#include "common/Event.h"
#include "common/WeakSelf.h"
#include "sim/AudioUpload.h"
#include "sim/EngineBehaviour.h"
#include "sim/EngineCodec.h"
#include "sim/EngineContent.h"
#include "sim/EngineEvent.h"
#include "sim/EngineFaults.h"
#include "sim/ProgramRunner.h"
#include "sim/ReceivedWrite.h"
#include "sim/Track.h"
#include "sim/TrackMotion.h"
#include "sim/VirtualPeripheral.h"

namespace toytrain::sim {

/// The toy train engine as a BLE peripheral: it advertises "Zentr 2.0", takes frames on its write
/// characteristic, answers on its notify characteristic, assembles uploaded streams and goes
/// wrong as its `faults` say, so that the app can run, and be tested, with no train. What the
/// toy does with the commands and what it keeps is its behaviour (`EngineBehaviour`), whose
/// state it shows as its own.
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

    using Direction = EngineBehaviour::Direction;
    using MotorMode = EngineBehaviour::MotorMode;
    enum class Key : std::uint8_t { PowerOff = 0, StopKey = 1, ForwardKey = 2, BackwardKey = 3 };
    using TagChange = EngineBehaviour::TagChange;

    using Step = EngineContent::Step;
    using Program = EngineContent::Program;
    using ProgramKey = EngineContent::ProgramKey;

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

    /// What the toy does and keeps; the methods below show it as the engine's own.
    const EngineBehaviour& Behaviour() const { return _behaviour; }

    // What a view draws; all as of the engine's last update (at most a frame ago). What each
    // means: EngineBehaviour.h and EngineContent.h.

    Direction CurrentDirection() const { return _behaviour.CurrentDirection(); }
    int Speed() const { return _behaviour.Speed(); }
    TrackMotion::Kind MotionKind() const { return _behaviour.MotionKind(); }
    const Track* TrackLayout() const { return _behaviour.TrackLayout(); }
    void PlaceOnTrack(std::optional<Track> track, double position = 0) { _behaviour.PlaceOnTrack(std::move(track), position); }
    double Position() const { return _behaviour.Position(); }
    double Odometer() const { return _behaviour.Odometer(); }
    double LoopMetres() const { return _behaviour.LoopMetres(); }
    double MetresPerSecond() const { return _behaviour.MetresPerSecond(); }
    std::uint8_t Light() const { return _behaviour.Light(); }
    const std::string& LightPattern() const { return _behaviour.LightPattern(); }
    std::optional<std::uint8_t> PlayingSound() const { return _behaviour.PlayingSound(); }
    bool PlayingSoundLoops() const { return _behaviour.PlayingSoundLoops(); }
    const std::vector<std::uint8_t>& PlayedSounds() const { return _behaviour.PlayedSounds(); }
    std::optional<double> SoundSeconds(std::uint8_t slot) const { return Content().SoundSeconds(slot); }
    const ProgramRunner* RunningProgram() const { return _behaviour.RunningProgram(); }
    std::optional<std::uint8_t> LastAccessory() const { return _behaviour.LastAccessory(); }
    MotorMode Mode() const { return _behaviour.Mode(); }
    void SetMode(MotorMode mode) { _behaviour.SetMode(mode); }
    std::uint8_t MotorStatus() const { return _behaviour.MotorStatus(); }
    std::uint8_t ProgramStatus() const { return _behaviour.ProgramStatus(); }

    std::optional<std::uint8_t> SoundChoice(std::uint8_t target) const { return Content().SoundChoice(target); }
    const std::map<std::uint8_t, std::uint8_t>& SoundChoices() const { return Content().SoundChoices(); }
    const Program* StoredProgram(std::uint8_t tag, std::uint8_t status) const { return Content().StoredProgram(tag, status); }
    const std::map<ProgramKey, Program>& Programs() const { return Content().Programs(); }
    const common::Bytes* SlotContent(std::uint8_t slot) const { return Content().SlotContent(slot); }
    const std::map<std::uint8_t, common::Bytes>& Slots() const { return Content().Slots(); }
    bool HasContentForSlot(std::uint8_t slot) const { return Content().HasContentForSlot(slot); }
    bool HasContentForBundle(int bundle) const { return Content().HasContentForBundle(bundle); }
    const std::set<int>& FactoryBundles() const { return Content().FactoryBundles(); }
    /// The upload being assembled, if any.
    const AudioUpload* CurrentUpload() const { return _upload ? &*_upload : nullptr; }
    int FactoryResets() const { return Content().FactoryResets(); }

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
    /// The engine reads a tag where it stands (`EngineBehaviour::PassTag`, `PassAccessory`).
    void PassTag(TagChange change) { _behaviour.PassTag(change); }
    void PassAccessory(std::uint8_t tag) { _behaviour.PassAccessory(tag); }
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
    const EngineContent& Content() const { return _behaviour.Content(); }

    void Answer(Identifier request, Identifier response, common::Bytes payload);
    void Send(common::Bytes frame);
    void SendWithFaults(common::Bytes bytes);
    void NotifyInParts(const common::Bytes& bytes);

    common::Bytes _firmwareVersion;
    std::uint32_t _maximumStreamBytes;
    EngineBehaviour _behaviour;

    std::optional<AudioUpload> _upload;
    double _lastUploadPacketTime = 0;

    std::vector<ReceivedWrite> _received;
    std::vector<common::Bytes> _sent;
    std::optional<common::Bytes> _held;
    std::uint64_t _heldSerial = 0;

    /// Expires with the engine, so that delayed answers of a gone engine do nothing.
    common::WeakSelf<SimulatedTrainEngine> _self;
};

}  // namespace toytrain::sim
