/*
 * Turns the records of a link log into readable lines in two passes over the same ATT events. The
 * first pass settles which handles are the engine's on each connection, by discovery where there
 * is one and otherwise by the shape of the values. The second feeds the events in log order to a
 * Printer, which keeps per-connection state for uploads, unanswered writes and half-received
 * frames. Errors in single messages become lines and do not end the decoding.
 */
#include "toytrain/capture/LinkLogDecoder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "common/Bytes.h"
#include "common/EnumNames.h"
#include "common/Errors.h"
#include "toytrain/capture/AttPduExtractor.h"
#include "toytrain/capture/HciPackets.h"
#include "toytrain/capture/UploadVoiceFilter.h"
#include "toytrain/link/TavoZentraTrainConfig.h"
#include "toytrain/protocol/PressKeyNotifyReader.h"
#include "toytrain/protocol/TagChangeNotifyReader.h"
#include "toytrain/protocol/TavoMessageParser.h"
#include "toytrain/protocol/TrainStatusResponseReader.h"
#include "toytrain/protocol/WireByte.h"

namespace toytrain::capture {

namespace {
using H = HciPackets;
using link::TavoZentraTrainConfig;
using protocol::TavoCommandMessage;
using protocol::TavoMessageIdentifier;
using protocol::TavoMessageParser;

// The caller must have checked that bytes[at + 1] exists.
std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool IsWrite(std::uint8_t opcode) { return opcode == H::WriteRequest || opcode == H::WriteCommand; }
bool IsNotification(std::uint8_t opcode)
{
    return opcode == H::HandleValueNotification || opcode == H::HandleValueIndication;
}

// Whole means that the parser accepts the value and nothing follows the frame. The length byte
// leaves out three bytes of the frame, so a value with 5 there must be 8 bytes long. The parser
// goes first, and a value it throws on is never indexed here.
bool IsWholeFrame(std::span<const std::uint8_t> value)
{
    try {
        TavoMessageParser::GetMessageFromRawBytes(value);
        return value.size() == value[1] + 3u;
    } catch (const std::exception&) {
        return false;
    }
}

/// The engine's characteristics on one connection.
struct Roles {
    // An unset handle compares unequal to any number, so the Printer can compare with it directly
    // when only one of the two was found.
    std::optional<std::uint16_t> write;
    std::optional<std::uint16_t> notify;
    std::string source;
};

// Collects handles from the characteristic declarations in Read By Type responses. If a
// characteristic is declared again on the same connection, the later handle wins.
std::map<std::uint16_t, Roles> FromDiscovery(const std::vector<LinkEvent>& events)
{
    std::map<std::uint16_t, Roles> roles;
    for (const auto& event : events) {
        if (event.kind != LinkEvent::Kind::Att || event.pdu.size() < 2 || event.pdu[0] != H::ReadByTypeResponse) continue;
        // The second byte is the length of one entry: 7 with a 16-bit UUID, 21 with a 128-bit one.
        // Responses to other attribute reads mostly differ in length and are passed over here.
        const std::size_t entry = event.pdu[1];
        // A characteristic declaration: handle, properties, value handle and a 16- or 128-bit UUID.
        if (entry != 2 + 1 + 2 + 2 && entry != 2 + 1 + 2 + 16) continue;
        // An entry cut off at the end of the PDU is not read. Within an entry the value handle is
        // at 3, after the declaration handle and the properties, and the UUID starts at 5.
        for (std::size_t at = 2; at + entry <= event.pdu.size(); at += entry) {
            const auto value = LittleEndian16(event.pdu, at + 3);
            const auto uuid = H::UuidText(std::span(event.pdu).subspan(at + 5, entry - 5));
            // This creates an entry for the connection even when the characteristic is not one of
            // the engine's; the erase after the loop removes those that stayed without a handle.
            auto& found = roles[event.connection];
            if (TavoZentraTrainConfig::UuidsAreEqual(uuid, TavoZentraTrainConfig::TxCharacteristic)) found.write = value;
            if (TavoZentraTrainConfig::UuidsAreEqual(uuid, TavoZentraTrainConfig::RxCharacteristic)) found.notify = value;
            found.source = "from the GATT discovery";
        }
    }
    // FromShapes skips connections that are in the map, so an entry without handles would keep
    // them from being tried by shape.
    std::erase_if(roles, [](const auto& entry) { return !entry.second.write && !entry.second.notify; });
    return roles;
}

/// For connections without discovery: the handle with the most values that are whole frames,
/// among writes and among notifications.
void FromShapes(const std::vector<LinkEvent>& events, std::map<std::uint16_t, Roles>& roles)
{
    std::map<std::uint16_t, std::map<std::uint16_t, int>> writes;
    std::map<std::uint16_t, std::map<std::uint16_t, int>> notifications;
    for (const auto& event : events) {
        // The map is not changed in this loop, so a connection is either skipped throughout or
        // counted throughout. One with a single role from discovery is skipped too, and its other
        // role stays unset.
        if (event.kind != LinkEvent::Kind::Att || event.pdu.size() < 3 || roles.contains(event.connection)) continue;
        const auto handle = LittleEndian16(event.pdu, 1);
        const auto value = std::span(event.pdu).subspan(3);
        if (!IsWholeFrame(value)) continue;
        // Opcode and direction must agree: writes count only when sent, notifications only when
        // received.
        if (IsWrite(event.pdu[0]) && !event.received) ++writes[event.connection][handle];
        if (IsNotification(event.pdu[0]) && event.received) ++notifications[event.connection][handle];
    }
    // The comparison is strict and the map runs in ascending order, so on a tie the lowest handle
    // wins: counts of 3 for 0x0012 and 3 for 0x0020 give 0x0012.
    const auto best = [](const std::map<std::uint16_t, int>& counts) {
        std::optional<std::uint16_t> handle;
        int most = 0;
        for (const auto& [h, count] : counts) {
            if (count > most) handle = h, most = count;
        }
        return handle;
    };
    for (const auto& [connection, counts] : writes) roles[connection].write = best(counts);
    for (const auto& [connection, counts] : notifications) roles[connection].notify = best(counts);
    // Entries from discovery already have a source and keep it.
    for (auto& [connection, found] : roles) {
        if (found.source.empty()) found.source = "from values shaped like frames";
    }
}

std::string HandleText(const std::optional<std::uint16_t>& handle)
{
    return handle ? fmt::format("0x{0:04X}", *handle) : std::string("none");
}

/// The name of the enumeration value in one payload byte.
template <common::NamedEnumeration E>
std::string Field(const common::Bytes& payload, std::size_t index)
{
    // Describe catches this and adds it to the message's line, so a short payload does not lose
    // the message.
    if (index >= payload.size()) throw common::ArgumentError(fmt::format("no payload byte {0}", index));
    return ToString(static_cast<E>(payload[index]));
}

/// The identifier's name and payload as `toytrain parse` prints them, then the fields the
/// app's readers take from a notification, or the builders put into a command.
std::string Describe(const TavoCommandMessage& message)
{
    std::string text = ToString(message.MessageId());
    const auto& payload = *message.Payload();
    if (!payload.empty()) text += " " + common::ToSpacedHex(payload);
    // Each case builds its whole suffix before appending it. If a reader or Field throws, the text
    // still ends after the name and the hex bytes, and the catch adds the reason there.
    try {
        switch (message.MessageId()) {
        case TavoMessageIdentifier::PressKeyNotify:
            text += " (key " + ToString(protocol::PressKeyNotifyReader::Read(message)) + ")";
            break;
        case TavoMessageIdentifier::DetectTagChangeStepNotify:
            text += " (tag " + ToString(protocol::TagChangeNotifyReader::Read(message)) + ")";
            break;
        case TavoMessageIdentifier::TrainStatusResponse:
            text += " (status " + ToString(protocol::TrainStatusResponseReader::Read(message)) + ")";
            break;
        case TavoMessageIdentifier::SetLightColor:
            text += " (light " + Field<TavoCommandMessage::LightState>(payload, 0) + ")";
            break;
        case TavoMessageIdentifier::PlaySoundByID:
            text += " (sound " + Field<TavoCommandMessage::SoundID>(payload, 0) + ")";
            break;
        case TavoMessageIdentifier::TagConfigureRequest:
            text += " (tag " + Field<TavoCommandMessage::TagID>(payload, 0) + ", status " +
                    Field<TavoCommandMessage::EngineStatus>(payload, 1) + ")";
            break;
        case TavoMessageIdentifier::StorePortalActionRequest:
            // The first two bytes are required, but a missing third shows as 0 steps and not as
            // unreadable.
            text += " (tag " + Field<TavoCommandMessage::TagID>(payload, 0) + ", status " +
                    Field<TavoCommandMessage::EngineStatus>(payload, 1) + ", " +
                    std::to_string(payload.size() > 2 ? payload[2] : 0) + " steps)";
            break;
        case TavoMessageIdentifier::ChangeSoundRequest: {
            // Reading the target through Field first makes an empty payload throw before
            // payload[0] is used below. The target also decides how byte 1 is read: as a station
            // sound for Station, as a skin for the others.
            const auto target = Field<TavoCommandMessage::SoundTarget>(payload, 0);
            const bool station = payload[0] == protocol::WireByte(TavoCommandMessage::SoundTarget::Station);
            text += " (target " + target + ", " +
                    (station ? "station sound " + Field<TavoCommandMessage::StationSoundId>(payload, 1)
                             : "skin " + Field<TavoCommandMessage::SoundSkin>(payload, 1)) +
                    ")";
            break;
        }
        // Other identifiers show just their name and payload bytes.
        default: break;
        }
    } catch (const std::exception& error) {
        text += fmt::format(" (unreadable fields: {0})", error.what());
    }
    return text;
}

std::string Refused(const std::exception& error, std::span<const std::uint8_t> bytes)
{
    return fmt::format("refused ({0}): {1}", error.what(), common::ToSpacedHex(bytes));
}

// Turns events into lines and counts. Events must arrive in log order, since upload numbering,
// write confirmations and frame cutting depend on what came before on the same connection.
class Printer {
public:
    Printer(std::map<std::uint16_t, Roles> roles, std::uint64_t start) : _roles(std::move(roles)), _start(start) {}

    std::vector<std::string> lines;
    int messages = 0;
    int refused = 0;

    void Event(const LinkEvent& event)
    {
        // Line takes the time and direction from here. The pointer is valid only during this call,
        // so Line must not be called outside it.
        _event = &event;
        switch (event.kind) {
        case LinkEvent::Kind::Note: Line("note: " + event.text); break;
        case LinkEvent::Kind::Unreadable: Line("unreadable: " + event.text); break;
        case LinkEvent::Kind::Disconnected:
            Line(fmt::format("disconnected (reason 0x{0:02X})", event.pdu.empty() ? 0 : event.pdu[0]));
            // A later connection can reuse the handle, as logs from RecordingBleCentral do.
            // Without the erase it would inherit half a frame, an unfinished upload or an
            // unanswered write.
            _state.erase(event.connection);
            break;
        case LinkEvent::Kind::Att: Att(event); break;
        }
    }

private:
    struct State {
        // Notified bytes that do not yet make up a complete frame.
        std::deque<std::uint8_t> received;
        std::size_t uploadPackets = 0;
        // Counts down from uploadPackets to 0; above 0, a value of data packet size is taken as
        // upload data whatever it contains.
        std::size_t uploadPacketsDue = 0;
        // Whether the latest write request went to the engine's write or configuration handle; a
        // write response names no handle, so this is the only link to its request.
        bool writeRequestOnEngine = false;
    };

    void Line(const std::string& text)
    {
        // Timestamps are unsigned microseconds, so a record older than the first would wrap to a
        // huge number; it is shown at 0 instead. A difference of 1500000 prints as 1.500000.
        const double seconds = _event->timestamp >= _start ? static_cast<double>(_event->timestamp - _start) / 1e6 : 0.0;
        lines.push_back(fmt::format("{0:11.6f}  {1:8}  {2}", seconds, _event->received ? "received" : "sent", text));
    }

    void Att(const LinkEvent& event)
    {
        const auto found = _roles.find(event.connection);
        // Connections without engine handles get no lines for their ATT traffic; their
        // disconnection is still printed.
        if (found == _roles.end() || event.pdu.empty()) return;
        const auto& roles = found->second;
        auto& state = _state[event.connection];
        const auto opcode = event.pdu[0];
        if (opcode == H::WriteResponse) {
            if (state.writeRequestOnEngine) Line("write confirmed");
            state.writeRequestOnEngine = false;
            return;
        }
        // An error response holds its opcode, the request's opcode, a two-byte handle at 1 + 1 = 2
        // and the error code at 4, hence at least 5 bytes.
        if (opcode == H::ErrorResponse && event.pdu.size() >= 5) {
            const auto handle = LittleEndian16(event.pdu, 2);
            // The configuration handle is taken to be the one after the notify value handle, for
            // example 0x0015 after 0x0014.
            if (handle == roles.write || handle == roles.notify || (roles.notify && handle == *roles.notify + 1)) {
                Line(fmt::format("ATT error 0x{0:02X} on handle 0x{1:04X}", event.pdu[4], handle));
            }
            return;
        }
        if (!IsWrite(opcode) && !IsNotification(opcode)) return;
        if (event.pdu.size() < 3) {
            Line("unreadable: an ATT PDU too short for its handle");
            return;
        }
        const auto handle = LittleEndian16(event.pdu, 1);
        const auto value = std::span(event.pdu).subspan(3);
        const bool engineWrite = IsWrite(opcode) && handle == roles.write;
        const bool subscription = opcode == H::WriteRequest && roles.notify && handle == *roles.notify + 1;
        // Set by requests to other handles as well, to false, so that their responses are not
        // printed as confirmations of an engine write.
        if (opcode == H::WriteRequest) state.writeRequestOnEngine = engineWrite || subscription;
        if (subscription) {
            Line("subscribe notifications (configuration " + common::ToSpacedHex(value) + ")");
        } else if (engineWrite) {
            Write(state, opcode == H::WriteRequest ? "write" : "write-without-response", value);
        } else if (IsNotification(opcode) && handle == roles.notify) {
            Notified(state, value);
        }
    }

    void Write(State& state, const std::string& procedure, std::span<const std::uint8_t> value)
    {
        // A count above 0 marks an upload header. It restarts the numbering even if packets of an
        // earlier upload are still due.
        if (const auto announced = UploadVoiceFilter::AnnouncedDataPackets(value); announced > 0) {
            state.uploadPackets = announced;
            state.uploadPacketsDue = announced;
            const auto slot = static_cast<TavoCommandMessage::SoundID>(value[7]);
            // Bytes 3 to 6 are the upload's size, most significant first: 00 00 01 2C reads as
            // 300.
            Line(fmt::format("{0} upload header RecordSoundById slot {1}, {2} bytes in {3} data packets: {4}", procedure,
                             ToString(slot), (std::uint32_t{value[3]} << 24) | (std::uint32_t{value[4]} << 16) |
                                                 (std::uint32_t{value[5]} << 8) | std::uint32_t{value[6]},
                             announced, common::ToSpacedHex(value)));
            ++messages;
            return;
        }
        // While packets are due, size alone decides, because sound data could happen to look like
        // a frame. With none due, for example when the log began in mid-upload, a value that is a
        // whole frame goes to the parser instead.
        if (value.size() == UploadVoiceFilter::DataPacketSize && (state.uploadPacketsDue > 0 || !IsWholeFrame(value))) {
            const bool zeroed = std::all_of(value.begin(), value.end(), [](std::uint8_t b) { return b == 0; });
            const std::string bytes = zeroed ? "zeroed" : common::ToSpacedHex(value);
            if (state.uploadPacketsDue > 0) {
                // With 10 packets announced, the first finds 10 due and gets number 1; the one
                // that finds 7 due gets number 4.
                const auto number = state.uploadPackets - state.uploadPacketsDue + 1;
                --state.uploadPacketsDue;
                Line(fmt::format("{0} upload data packet {1}/{2}: {3}", procedure, number, state.uploadPackets, bytes));
            } else {
                Line(fmt::format("{0} upload data packet (no header before it): {1}", procedure, bytes));
            }
            ++messages;
            return;
        }
        // Values of another size land here during an upload too, and leave the count of due
        // packets as it is.
        try {
            const auto message = TavoMessageParser::GetMessageFromRawBytes(value);
            Line(procedure + " " + Describe(message));
            ++messages;
        } catch (const std::exception& error) {
            Line(procedure + " " + Refused(error, value));
            ++refused;
        }
    }

    /// Cuts frames out of the notified bytes as the app's broker does.
    void Notified(State& state, std::span<const std::uint8_t> value)
    {
        auto& queue = state.received;
        // Frames and notifications need not line up: a frame can span several values, and one
        // value can complete several frames, so bytes are queued and cut in the loop.
        queue.insert(queue.end(), value.begin(), value.end());
        if (value.empty()) Line("notification (empty)");
        for (;;) {
            // Drops bytes before a start byte, without a line for them. It stops below the minimum
            // frame length, so a short rest stays queued until more bytes come.
            while (queue.size() >= TavoMessageParser::MinimumFrameLength && queue.front() != TavoCommandMessage::Start) {
                queue.pop_front();
            }
            if (queue.size() < 2) return;
            // The length byte tells how many bytes follow it; with the start and length bytes the
            // frame takes 2 + need.
            const std::size_t need = TavoMessageParser::BytesAfterLength(queue[1]);
            // The rest of the frame is still to come; the queue keeps what is there for the next
            // notification.
            if (queue.size() < 2 + need) return;
            // A copy, so the queue can be shortened before the frame is printed. Each pass of the
            // loop from here removes at least one byte, so the loop ends.
            const common::Bytes frame(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(2 + need));
            try {
                const auto message = TavoMessageParser::GetMessageFromRawBytes(frame);
                queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(frame.size()));
                Line("notification " + Describe(message));
                ++messages;
            } catch (const std::exception& error) {
                // Only the start byte is known to be wrong, as the broker sees it.
                queue.pop_front();
                Line("notification " + Refused(error, frame));
                ++refused;
            }
        }
    }

    std::map<std::uint16_t, Roles> _roles;
    std::map<std::uint16_t, State> _state;
    std::uint64_t _start;
    // Set by Event before anything is printed.
    const LinkEvent* _event = nullptr;
};
}  // namespace

std::vector<std::string> LinkLogDecoder::Decode(std::span<const std::uint8_t> file)
{
    return Decode(BtsnoopReader::Read(file));
}

std::vector<std::string> LinkLogDecoder::Decode(const BtsnoopReader::Contents& contents)
{
    const auto events = AttPduExtractor::Extract(contents);
    // Discovery goes first because it is certain; FromShapes then fills in only the connections it
    // left out.
    auto roles = FromDiscovery(events);
    FromShapes(events, roles);

    std::vector<std::string> lines;
    lines.push_back(fmt::format("btsnoop datalink {0} ({1}), {2} records",
                                static_cast<std::uint32_t>(contents.datalink),
                                contents.datalink == BtsnoopDatalink::HciUartH4 ? "HCI UART H4" : "HCI",
                                contents.records.size()));
    if (roles.empty()) lines.push_back("no engine characteristics found");
    for (const auto& [connection, found] : roles) {
        lines.push_back(fmt::format("connection 0x{0:04X}: engine write characteristic {1}, notify characteristic {2} ({3})",
                                    connection, HandleText(found.write), HandleText(found.notify), found.source));
    }
    // The roles are moved away here, so the header lines above must be made before this. Times
    // count from the first record.
    Printer printer(std::move(roles), contents.records.empty() ? 0 : contents.records.front().timestamp);
    for (const auto& event : events) printer.Event(event);
    lines.insert(lines.end(), printer.lines.begin(), printer.lines.end());
    // Present when the reader gave a reason for ending; it follows the messages decoded up to that
    // point.
    if (contents.stop) lines.push_back("end: " + *contents.stop);
    lines.push_back(fmt::format("{0} messages, {1} refused", printer.messages, printer.refused));
    return lines;
}

}  // namespace toytrain::capture
