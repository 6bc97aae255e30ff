/*
 * Walks the records of a link log in order, unwraps each HCI packet and joins ACL fragments into
 * L2CAP frames, from which the ATT payloads become events. `Record` notes the record's time and
 * direction first, because `Make` stamps them on whatever event `Acl` or `Event` then produces.
 * Half-built frames carry over from record to record, so one `Extraction` must see the whole log
 * in sequence. A malformed ACL packet adds an Unreadable event and the walk goes on.
 */
#include "toytrain/capture/AttPduExtractor.h"

#include <map>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "toytrain/capture/HciPackets.h"

namespace toytrain::capture {

namespace {
using H = HciPackets;

constexpr std::size_t AclHeaderSize = 4;
constexpr std::size_t L2capHeaderSize = 4;
constexpr std::uint16_t ContinuingFragment = 0x1;

// Low byte first: 40 20 gives 0x2040. There is no bounds check, so the caller must know that `at +
// 1` lies inside `bytes`.
std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

class Extraction {
public:
    std::vector<LinkEvent> events;

    void Record(const BtsnoopRecord& record, BtsnoopDatalink datalink)
    {
        std::span<const std::uint8_t> packet(record.data);
        std::uint8_t type = 0;
        if (datalink == BtsnoopDatalink::HciUartH4) {
            if (packet.empty()) return;
            type = packet[0];
            // The type byte is cut off so that both datalinks hand on a packet starting at its HCI
            // header.
            packet = packet.subspan(1);
        } else if (record.IsCommandOrEvent()) {
            // The flags only say "command or event"; direction settles which, since the controller
            // sends events and the host sends commands.
            type = record.IsReceived() ? H::EventPacket : H::CommandPacket;
        } else {
            type = H::AclPacket;
        }
        _timestamp = record.timestamp;
        _received = record.IsReceived();
        // Commands and other packet types match neither test and leave no event.
        if (type == H::AclPacket) Acl(packet);
        if (type == H::EventPacket) Event(packet);
    }

private:
    struct Pending {
        common::Bytes bytes;
    };

    LinkEvent Make(LinkEvent::Kind kind, std::uint16_t connection)
    {
        LinkEvent event;
        event.kind = kind;
        event.timestamp = _timestamp;
        event.received = _received;
        event.connection = connection;
        return event;
    }

    void Unreadable(std::uint16_t connection, std::string text)
    {
        auto event = Make(LinkEvent::Kind::Unreadable, connection);
        event.text = std::move(text);
        events.push_back(std::move(event));
    }

    void Acl(std::span<const std::uint8_t> packet)
    {
        if (packet.size() < AclHeaderSize) {
            Unreadable(0, fmt::format("an ACL packet of {0} bytes has no whole header", packet.size()));
            return;
        }
        const auto header = LittleEndian16(packet, 0);
        // The low 12 bits are the connection handle and the next two the fragment's place in its
        // frame: 0x2040 is handle 0x040 with boundary 2, the start of a frame.
        const std::uint16_t connection = header & 0x0FFF;
        const std::uint16_t boundary = (header >> 12) & 0x3;
        const auto length = LittleEndian16(packet, 2);
        const auto data = packet.subspan(AclHeaderSize);
        if (data.size() < length) {
            Unreadable(connection, fmt::format("an ACL packet says {0} bytes and holds {1}", length, data.size()));
            return;
        }
        auto& pending = _pending[{connection, _received}];
        if (boundary == ContinuingFragment) {
            if (pending.bytes.empty()) {
                Unreadable(connection, "an ACL continuation without its first fragment");
                return;
            }
        } else if (!pending.bytes.empty()) {
            // The unfinished frame is reported and dropped, then the new fragment starts from an
            // empty buffer.
            Unreadable(connection, "an L2CAP frame cut short by the next one");
            pending.bytes.clear();
        }
        pending.bytes.insert(pending.bytes.end(), data.begin(), data.begin() + length);
        // Even the L2CAP header may be split between fragments, so the length is read only once
        // four bytes are there.
        if (pending.bytes.size() < L2capHeaderSize) return;
        const std::size_t frameLength = LittleEndian16(pending.bytes, 0);
        // The length leaves out the header: a frame length of 30 needs 34 bytes, so after a first
        // fragment of 27 this waits for 7 more.
        if (pending.bytes.size() < L2capHeaderSize + frameLength) return;
        const auto channel = LittleEndian16(pending.bytes, 2);
        if (channel == H::AttChannel) {
            auto event = Make(LinkEvent::Kind::Att, connection);
            event.pdu.assign(pending.bytes.begin() + L2capHeaderSize,
                             pending.bytes.begin() + static_cast<std::ptrdiff_t>(L2capHeaderSize + frameLength));
            events.push_back(std::move(event));
        }
        // Frames of other channels are cleared too; left in place, they would make the next first
        // fragment look like an interruption.
        pending.bytes.clear();
    }

    void Event(std::span<const std::uint8_t> packet)
    {
        if (packet.size() < 2) return;
        const auto code = packet[0];
        // Clamped to the bytes present, so a packet shorter than it claims still gives a valid
        // span.
        const auto parameters = packet.subspan(2, std::min<std::size_t>(packet[1], packet.size() - 2));
        // The parameters are status, two bytes of handle and the reason, hence at least four.
        if (code == H::DisconnectionCompleteEvent && parameters.size() >= 4) {
            const std::uint16_t connection = LittleEndian16(parameters, 1) & 0x0FFF;
            auto event = Make(LinkEvent::Kind::Disconnected, connection);
            event.pdu = {parameters[3]};
            events.push_back(std::move(event));
            // A later connection may get the same handle, and must not inherit half a frame from
            // this one in either direction.
            _pending.erase({connection, false});
            _pending.erase({connection, true});
        } else if (code == H::VendorSpecificEvent && !parameters.empty()) {
            std::string text;
            for (const auto byte : parameters) {
                // One byte outside printable ASCII, such as a tab (0x09), discards the whole
                // event.
                if (byte < 0x20 || byte > 0x7E) return;  // not a text note
                text.push_back(static_cast<char>(byte));
            }
            auto event = Make(LinkEvent::Kind::Note, 0);
            event.text = std::move(text);
            events.push_back(std::move(event));
        }
    }

    // Keyed by handle and direction, because sent and received fragments can interleave. Empty
    // bytes mean that no frame is under way.
    std::map<std::pair<std::uint16_t, bool>, Pending> _pending;
    std::uint64_t _timestamp = 0;
    bool _received = false;
};
}  // namespace

std::vector<LinkEvent> AttPduExtractor::Extract(const BtsnoopReader::Contents& contents)
{
    Extraction extraction;
    for (const auto& record : contents.records) extraction.Record(record, contents.datalink);
    // A member of a local is not moved implicitly, so without `std::move` the whole list would be
    // copied.
    return std::move(extraction.events);
}

}  // namespace toytrain::capture
