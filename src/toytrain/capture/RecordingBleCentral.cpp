/*
 * Wraps another BLE central and writes a link log of what passes through it. Requests are logged
 * before they are forwarded, and answers are logged in wrapped callbacks before the app's own
 * callback runs, which keeps the log in protocol order. The ATT handles are made up from
 * EngineGattLayout, since callers use UUIDs. The log is shared with the callbacks, which can
 * therefore outlive this object. A log that fails later on does not disturb the link.
 */
#include "toytrain/capture/RecordingBleCentral.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "common/Log.h"
#include "toytrain/capture/EngineGattLayout.h"
#include "toytrain/capture/HciPackets.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::capture {

namespace {
using H = HciPackets;
using L = EngineGattLayout;
using link::TavoZentraTrainConfig;

/// Disconnection reasons: the peer ended it; the host ended it.
constexpr std::uint8_t RemoteUserTerminated = 0x13;
constexpr std::uint8_t LocalHostTerminated = 0x16;
// The configuration value 0x0001, little-endian, turns notifications on.
constexpr std::uint8_t NotificationsOn[] = {0x01, 0x00};
}  // namespace

// The writer keeps a reference to *out, so the stream must not be null and must live as long as
// the writer. The file header is written here, and a failure throws to the creator, unlike
// failures in Write.
RecordingBleCentral::Log::Log(std::shared_ptr<std::ostream> stream, bool keepVoice, Clock time)
    : out(std::move(stream)), writer(*out), voice(keepVoice), clock(std::move(time)),
      nextOtherHandle(L::FirstOtherHandle)
{
}

void RecordingBleCentral::Log::Att(std::span<const std::uint8_t> pdu, bool received)
{
    // One connection handle is used for all peers; their addresses do not appear in the record.
    Write(H::AttOverAcl(L::ConnectionHandle, pdu), received ? BtsnoopRecord::Received : 0);
}

void RecordingBleCentral::Log::Event(std::span<const std::uint8_t> packet)
{
    Write(packet, BtsnoopRecord::Received | BtsnoopRecord::CommandOrEvent);
}

void RecordingBleCentral::Log::Write(std::span<const std::uint8_t> packet, std::uint32_t flags)
{
    // After a failure the stream may end inside a record, and anything appended would be misread,
    // so nothing more is written.
    if (failed) return;
    try {
        writer.Write(packet, flags, clock());
    } catch (const std::exception& error) {
        // The link goes on without its log.
        failed = true;
        common::Log::Error("{0}; the link log stops here", error.what());
    }
}

// Gives a characteristic the same handle each time it is used. The engine's two get the fixed
// handles that the discovery announces, so their traffic can be traced back to the UUIDs.
std::uint16_t RecordingBleCentral::Log::ValueHandle(const std::string& characteristicUuid)
{
    if (TavoZentraTrainConfig::UuidsAreEqual(characteristicUuid, TavoZentraTrainConfig::TxCharacteristic)) {
        return L::WriteValueHandle;
    }
    if (TavoZentraTrainConfig::UuidsAreEqual(characteristicUuid, TavoZentraTrainConfig::RxCharacteristic)) {
        return L::NotifyValueHandle;
    }
    std::string key;
    // Upper case makes two spellings of one UUID share an entry.
    for (const char c : characteristicUuid) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // The first other UUID gets 0x0100 and the second 0x0102. At 0xFFF0 the counter stands still
    // and further UUIDs share that handle, which keeps the configuration handle after it within 16
    // bits.
    const auto [entry, added] = otherHandles.try_emplace(key, nextOtherHandle);
    // Each gets a value handle and the configuration handle after it.
    if (added && nextOtherHandle < 0xFFF0) nextOtherHandle = static_cast<std::uint16_t>(nextOtherHandle + 2);
    return entry->second;
}

std::uint16_t RecordingBleCentral::Log::ConfigurationHandle(const std::string& characteristicUuid)
{
    return static_cast<std::uint16_t>(ValueHandle(characteristicUuid) + 1);
}

RecordingBleCentral::RecordingBleCentral(std::shared_ptr<platform::IBleCentral> inner,
                                         std::shared_ptr<std::ostream> out, bool keepVoice, Clock clock)
    : _inner(std::move(inner)), _log(std::make_shared<Log>(std::move(out), keepVoice, std::move(clock)))
{
    // The log's first record says whether voice data is kept or left out.
    _log->Event(H::VendorText(keepVoice ? VoiceKeptNote : VoiceOmittedNote));
}

std::shared_ptr<std::ostream> RecordingBleCentral::OpenFile(const std::string& path)
{
    // Binary mode keeps the bytes as written on platforms that translate line ends; an existing
    // file is emptied.
    auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write the link log '" + path + "'");
    return file;
}

void RecordingBleCentral::Initialize(bool asCentral, bool asPeripheral, std::function<void()> onSuccess,
                                     std::function<void(const std::string& error)> onError)
{
    // Start, shutdown and scanning are passed on without a record.
    _inner->Initialize(asCentral, asPeripheral, std::move(onSuccess), std::move(onError));
}

void RecordingBleCentral::Deinitialize(std::function<void()> onComplete) { _inner->Deinitialize(std::move(onComplete)); }

void RecordingBleCentral::ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                                             AdvertisingCallback onAdvertisingData)
{
    _inner->ScanForPeripherals(options, std::move(onDevice), std::move(onAdvertisingData));
}

void RecordingBleCentral::StopScan() { _inner->StopScan(); }

void RecordingBleCentral::ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks)
{
    // Each connection gets its own discovery exchange.
    _log->discoveryWritten = false;
    auto log = _log;
    // Copied before the moves below, so callbacks that are not replaced reach the inner central
    // unchanged.
    ConnectCallbacks recorded = callbacks;
    recorded.connected = [log, connected = std::move(callbacks.connected)](const std::string& peer) {
        log->linkOpen = true;
        if (connected) connected(peer);
    };
    recorded.characteristicFound = [log, found = std::move(callbacks.characteristicFound)](
                                       const std::string& peer, const std::string& service,
                                       const std::string& characteristic) {
        log->linkOpen = true;
        // Written once per connection, at the first characteristic of the engine's service and
        // before the app hears of it, so that writes the app makes in reply come after the handles
        // are known.
        if (!log->discoveryWritten && TavoZentraTrainConfig::UuidsAreEqual(service, TavoZentraTrainConfig::ServiceId)) {
            log->discoveryWritten = true;
            for (const auto& pdu : EngineGattLayout::Discovery()) log->Att(pdu.bytes, pdu.received);
        }
        if (found) found(peer, service, characteristic);
    };
    recorded.disconnected = [log, disconnected = std::move(callbacks.disconnected)](const std::string& peer) {
        // DisconnectAll clears linkOpen after its own record, so a callback that follows it adds
        // no second one. A connection attempt that never opened adds none either.
        if (log->linkOpen) log->Event(H::DisconnectionComplete(L::ConnectionHandle, RemoteUserTerminated));
        log->linkOpen = false;
        log->discoveryWritten = false;
        if (disconnected) disconnected(peer);
    };
    _inner->ConnectToPeripheral(address, std::move(recorded));
}

void RecordingBleCentral::DisconnectAll()
{
    // Logged before the inner call, which may report the disconnection at once; the record then
    // has the host's reason and not the peer's.
    if (_log->linkOpen) _log->Event(H::DisconnectionComplete(L::ConnectionHandle, LocalHostTerminated));
    _log->linkOpen = false;
    _inner->DisconnectAll();
}

void RecordingBleCentral::SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                                  const std::string& characteristicUuid,
                                                  NotificationStateCallback onNotificationState, DataCallback onData)
{
    auto log = _log;
    // Looked up once and captured, so each notification is logged with this handle.
    const auto value = log->ValueHandle(characteristicUuid);
    log->Att(H::HandleValuePdu(H::WriteRequest, log->ConfigurationHandle(characteristicUuid), NotificationsOn), false);
    _inner->SubscribeCharacteristic(
        address, serviceUuid, characteristicUuid,
        [log, state = std::move(onNotificationState)](const std::string& peer, const std::string& characteristic) {
            // The report that notifications are on stands for the write response to the request
            // above.
            const std::uint8_t response[] = {H::WriteResponse};
            log->Att(response, true);
            if (state) state(peer, characteristic);
        },
        [log, value, data = std::move(onData)](const std::string& peer, const std::string& characteristic,
                                               const common::Bytes& bytes) {
            log->Att(H::HandleValuePdu(H::HandleValueNotification, value, bytes), true);
            if (data) data(peer, characteristic, bytes);
        });
}

void RecordingBleCentral::WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                                              const std::string& characteristicUuid, const common::Bytes& data,
                                              int length, bool withResponse, WrittenCallback onWritten)
{
    auto log = _log;
    const auto handle = log->ValueHandle(characteristicUuid);
    // A negative length gives 0 and one beyond the data is cut to its size: 50 for 20 bytes logs
    // 20. The inner central still gets the caller's length.
    const auto count = std::min(data.size(), static_cast<std::size_t>(std::max(length, 0)));
    const std::span<const std::uint8_t> value(data.data(), count);
    // Only the engine's write characteristic goes through the voice filter. The filtered bytes are
    // for the log alone; the full data is forwarded.
    const auto logged = handle == L::WriteValueHandle ? log->voice.Logged(value) : common::Bytes(value.begin(), value.end());
    log->Att(H::HandleValuePdu(withResponse ? H::WriteRequest : H::WriteCommand, handle, logged), false);
    WrittenCallback recorded = onWritten;
    // A write command has no response in ATT, so without one the caller's callback is passed on as
    // it is and logs nothing.
    if (withResponse) {
        recorded = [log, written = std::move(onWritten)](const std::string& characteristic) {
            const std::uint8_t response[] = {H::WriteResponse};
            log->Att(response, true);
            if (written) written(characteristic);
        };
    }
    _inner->WriteCharacteristic(address, serviceUuid, characteristicUuid, data, length, withResponse,
                                std::move(recorded));
}

void RecordingBleCentral::RequestMtu(const std::string& address, int mtu, MtuCallback onMtu)
{
    auto log = _log;
    common::Bytes request{H::ExchangeMtuRequest};
    // The field has 16 bits, so 70000 is logged as 65535 and a negative value as 0; the inner
    // central gets the number unchanged.
    H::PutLittleEndian16(request, static_cast<std::uint16_t>(std::clamp(mtu, 0, 0xFFFF)));
    log->Att(request, false);
    _inner->RequestMtu(address, mtu, [log, answered = std::move(onMtu)](const std::string& peer, int granted) {
        common::Bytes response{H::ExchangeMtuResponse};
        H::PutLittleEndian16(response, static_cast<std::uint16_t>(std::clamp(granted, 0, 0xFFFF)));
        // The granted size is logged under the same limits, while the app receives it unclamped.
        log->Att(response, true);
        if (answered) answered(peer, granted);
    });
}

}  // namespace toytrain::capture
