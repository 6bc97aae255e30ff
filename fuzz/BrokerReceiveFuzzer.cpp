// Feeds notifications to the message broker's receive path, as a noisy or hostile link would.
//
// Input, read byte by byte (missing bytes read as 0):
//   n, then n raw notifications, each a length byte (mod 32) and that many bytes: anything at all;
//   then a script of segments, each led by a control byte c:
//     c % 4 == 0  ends the current notification;
//     c % 4 == 1  garbage of (c / 4) % 8 + 1 bytes, every 0xAA among them turned into 0x55;
//     otherwise   a valid frame: identifier byte, payload length byte (1 + b % 253), payload bytes.
// The raw part may only be logged and dropped. After the broker's queues are cleared, every valid
// frame of the script must be published exactly, in order: garbage without a start byte in front
// of a frame, in the same or an earlier notification, must never cost that frame.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/Engine.h"
#include "fuzz/LinkFuzzing.h"
#include "platform/IBleCentral.h"
#include "platform/Services.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/protocol/TavoCommandMessage.h"

using namespace toytrain;
using common::Bytes;

namespace {
/// A central whose only job is to hand the broker's subscription to the fuzzer.
class NotifyingCentral final : public fuzzing::SubscribingCentral {
public:
    void WriteCharacteristic(const std::string&, const std::string&, const std::string&, const Bytes&, int, bool,
                             WrittenCallback) override
    {
    }
};

using fuzzing::Reader;

NotifyingCentral& Central()
{
    static const auto central = [] {
        auto made = std::make_shared<NotifyingCentral>();
        platform::Services::InstallHeadless(".");
        platform::Services::SetBle(made);
        common::Log::SetSink([](common::LogLevel, const std::string&) {});
        return made;
    }();
    return *central;
}

void Notify(const Bytes& notification)
{
    if (!Central().onData) std::abort();
    Central().onData("", "", notification);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader input({data, size});
    auto& central = Central();
    central.onData = nullptr;

    std::vector<Bytes> published;
    const std::string address = "E0:7D:EA:00:00:01";
    link::TavoMessageBroker broker(
        link::TrainWriter(address, std::string(link::TavoZentraTrainConfig::ServiceId),
                          std::string(link::TavoZentraTrainConfig::TxCharacteristic)),
        link::TrainReader(address, std::string(link::TavoZentraTrainConfig::ServiceId),
                          std::string(link::TavoZentraTrainConfig::RxCharacteristic)),
        [&published](const protocol::TavoCommandMessage& message) { published.push_back(message.RawBytes()); });
    engine::Engine::Tick(1.0 / 60.0);

    const int rawCount = input.Byte() % 8;
    for (int i = 0; i < rawCount; ++i) {
        Bytes notification(input.Byte() % 32);
        for (auto& byte : notification) byte = input.Byte();
        Notify(notification);
    }
    // Whatever the raw part published was a frame with a valid checksum.
    for (const auto& frame : published) {
        if (frame.size() < 5 || frame[0] != protocol::TavoCommandMessage::Start) std::abort();
    }

    broker.Clear();
    published.clear();
    std::vector<Bytes> expected;
    Bytes notification;
    while (!input.AtEnd()) {
        const std::uint8_t control = input.Byte();
        switch (control % 4) {
        case 0:
            Notify(notification);
            notification.clear();
            break;
        case 1:
            for (int i = 0; i < (control / 4) % 8 + 1; ++i) {
                const std::uint8_t byte = input.Byte();
                notification.push_back(byte == protocol::TavoCommandMessage::Start ? 0x55 : byte);
            }
            break;
        default: {
            const auto identifier = static_cast<protocol::TavoMessageIdentifier>(input.Byte());
            Bytes payload(1 + input.Byte() % 253);
            for (auto& byte : payload) byte = input.Byte();
            const auto frame = protocol::TavoCommandMessage(identifier, payload).RawBytes();
            expected.push_back(frame);
            notification.insert(notification.end(), frame.begin(), frame.end());
        }
        }
    }
    Notify(notification);
    if (published != expected) std::abort();
    return 0;
}
