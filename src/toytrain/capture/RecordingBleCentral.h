#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/IBleCentral.h"
#include "toytrain/capture/BtsnoopWriter.h"
#include "toytrain/capture/UploadVoiceFilter.h"

namespace toytrain::capture {

/// A BLE central in front of another that writes a link log (btsnoop, HCI UART H4) of what goes
/// over the link: per connection the engine's GATT discovery (`EngineGattLayout`), every write
/// (ATT Write Request or Write Command) and its confirmation (Write Response), every subscription
/// (a write of the notification configuration) and every notification, MTU exchanges, and the
/// disconnection. A write goes into the log when the app makes it, a callback's packet when the
/// callback runs. Sound uploads pass `UploadVoiceFilter`; the log's first packet, a
/// vendor-specific HCI event, says whether voices are in it.
class RecordingBleCentral final : public platform::IBleCentral {
public:
    /// Microseconds since 1970-01-01 for each packet's timestamp.
    using Clock = std::function<std::int64_t()>;

    static constexpr std::string_view VoiceOmittedNote =
        "toytrain link log: sound upload data packets zeroed (voice not kept)";
    static constexpr std::string_view VoiceKeptNote = "toytrain link log: sound upload data packets kept";

    /// Writes the file header and the note at once; throws `std::runtime_error` when `out`
    /// fails. A later failure of `out` is logged once and ends the log, not the link.
    RecordingBleCentral(std::shared_ptr<platform::IBleCentral> inner, std::shared_ptr<std::ostream> out,
                        bool keepVoice, Clock clock);

    /// A binary file stream for a log, truncated; throws `std::runtime_error` naming the file
    /// when it cannot be opened.
    static std::shared_ptr<std::ostream> OpenFile(const std::string& path);

    void Initialize(bool asCentral, bool asPeripheral, std::function<void()> onSuccess,
                    std::function<void(const std::string& error)> onError) override;
    void Deinitialize(std::function<void()> onComplete) override;
    void ScanForPeripherals(const ScanOptions& options, DeviceCallback onDevice,
                            AdvertisingCallback onAdvertisingData) override;
    void StopScan() override;
    void ConnectToPeripheral(const std::string& address, ConnectCallbacks callbacks) override;
    void DisconnectAll() override;
    void SubscribeCharacteristic(const std::string& address, const std::string& serviceUuid,
                                 const std::string& characteristicUuid, NotificationStateCallback onNotificationState,
                                 DataCallback onData) override;
    void WriteCharacteristic(const std::string& address, const std::string& serviceUuid,
                             const std::string& characteristicUuid, const common::Bytes& data, int length,
                             bool withResponse, WrittenCallback onWritten) override;
    void RequestMtu(const std::string& address, int mtu, MtuCallback onMtu) override;

private:
    /// What the callbacks share with the central; they keep it alive.
    struct Log {
        std::shared_ptr<std::ostream> out;
        BtsnoopWriter writer;
        UploadVoiceFilter voice;
        Clock clock;
        std::map<std::string, std::uint16_t> otherHandles;
        std::uint16_t nextOtherHandle;
        bool discoveryWritten = false;
        bool failed = false;
        /// A connection is established (the disconnection goes into the log once).
        bool linkOpen = false;

        Log(std::shared_ptr<std::ostream> stream, bool keepVoice, Clock time);
        void Att(std::span<const std::uint8_t> pdu, bool received);
        void Event(std::span<const std::uint8_t> packet);
        void Write(std::span<const std::uint8_t> packet, std::uint32_t flags);
        std::uint16_t ValueHandle(const std::string& characteristicUuid);
        std::uint16_t ConfigurationHandle(const std::string& characteristicUuid);
    };

    std::shared_ptr<platform::IBleCentral> _inner;
    std::shared_ptr<Log> _log;
};

}  // namespace toytrain::capture
