#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/Bytes.h"
#include "sim/EngineCodec.h"

namespace toytrain::sim {

/// A sound stream being assembled from its 16-byte upload packets. The header packet gave the
/// slot and the stream length n; ceil(n / 16) packets follow, the stream's bytes in order with
/// FF FF over its last two bytes and zeros after them.
class AudioUpload {
public:
    static constexpr std::size_t StreamHeaderBytes = 12;

    AudioUpload(std::uint8_t slot, std::uint32_t streamLength);

    std::uint8_t Slot() const { return _slot; }
    std::uint32_t StreamLength() const { return _streamLength; }
    std::size_t ExpectedPackets() const;
    /// Packets that arrived, refused ones included.
    std::size_t PacketsSeen() const { return _accepted + _refused; }
    bool IsComplete() const { return PacketsSeen() >= ExpectedPackets(); }

    void AddPacket(std::span<const std::uint8_t> packet);
    /// A packet the engine did not take: it leaves a hole, so the stream cannot be stored.
    void AddRefusedPacket() { ++_refused; }

    /// Why the assembled stream is inconsistent (packet count, the stream header's own length
    /// field, the end mark), or nothing when it can be stored.
    std::optional<std::string> Problem() const;
    /// The n assembled bytes (fewer while packets are missing).
    common::Bytes Stream() const;

private:
    std::uint8_t _slot;
    std::uint32_t _streamLength;
    common::Bytes _received;
    std::size_t _accepted = 0;
    std::size_t _refused = 0;
};

}  // namespace toytrain::sim
