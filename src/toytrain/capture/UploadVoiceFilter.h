#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/Bytes.h"

namespace toytrain::capture {

/// Decides what a link log keeps of each write to the engine's write characteristic. A sound
/// upload (a child's voice, or a shipped sound: the link cannot tell them apart) is a header
/// packet (a `RecordSoundById` frame without its checksum: slot and stream length) and 16-byte
/// data packets. Unless voices are kept, the log keeps the header whole and writes every data
/// packet as 16 zero bytes: each 16-byte write while an upload's packets are due, and any other
/// 16-byte write that is not a whole valid frame. Everything else is kept as written.
class UploadVoiceFilter {
public:
    static constexpr std::size_t HeaderSize = 8;
    static constexpr std::size_t DataPacketSize = 16;

    explicit UploadVoiceFilter(bool keepVoice) : _keepVoice(keepVoice) {}

    bool KeepsVoice() const { return _keepVoice; }

    /// The bytes the log holds for this write.
    common::Bytes Logged(std::span<const std::uint8_t> value);

    /// The data packets an upload header announces; 0 when `value` is no header.
    static std::size_t AnnouncedDataPackets(std::span<const std::uint8_t> value);

private:
    bool _keepVoice;
    std::size_t _dataPacketsDue = 0;
};

}  // namespace toytrain::capture
