/*
 * Collects upload packets into one buffer and judges the result once they are in. Packets are
 * appended in order of arrival, while refused ones are only counted, so bytes after a refusal sit
 * too early in the buffer. Problem should therefore return nothing before Stream is used for
 * storing.
 */
#include "sim/AudioUpload.h"

#include <algorithm>

#include <fmt/format.h>

namespace toytrain::sim {

AudioUpload::AudioUpload(std::uint8_t slot, std::uint32_t streamLength) : _slot(slot), _streamLength(streamLength)
{
    _received.reserve(ExpectedPackets() * EngineCodec::UploadPacketBytes);
}

std::size_t AudioUpload::ExpectedPackets() const
{
    // Rounds up: 33 bytes give (33 + 15) / 16 = 3 packets.
    return (std::size_t{_streamLength} + EngineCodec::UploadPacketBytes - 1) / EngineCodec::UploadPacketBytes;
}

void AudioUpload::AddPacket(std::span<const std::uint8_t> packet)
{
    _received.insert(_received.end(), packet.begin(), packet.end());
    ++_accepted;
}

std::optional<std::string> AudioUpload::Problem() const
{
    const std::size_t n = _streamLength;
    // The order matters: the packet count and minimum length are settled before the buffer is
    // indexed below. That indexing relies on full 16-byte packets, as AddPacket does not check
    // their size.
    if (_refused > 0) return fmt::format("{0} of its packets were refused", _refused);
    if (_accepted != ExpectedPackets())
        return fmt::format("a stream of {0} bytes takes {1} packets, {2} arrived", n, ExpectedPackets(), _accepted);
    if (n < StreamHeaderBytes) return fmt::format("a stream of {0} bytes has no room for its 12-byte header", n);
    const std::uint32_t declared = std::uint32_t{_received[4]} | (std::uint32_t{_received[5]} << 8) |
                                   (std::uint32_t{_received[6]} << 16) | (std::uint32_t{_received[7]} << 24);
    if (declared != n - StreamHeaderBytes)
        return fmt::format("its header says {0} bytes follow it, the upload carries {1}", declared,
                           n - StreamHeaderBytes);
    if (_received[n - 2] != 0xFF || _received[n - 1] != 0xFF)
        return fmt::format("it ends in {0:02X} {1:02X} instead of the end mark FF FF", _received[n - 2],
                           _received[n - 1]);
    return std::nullopt;
}

common::Bytes AudioUpload::Stream() const
{
    // Cuts off the filler after the stream in the last packet.
    const std::size_t n = std::min<std::size_t>(_streamLength, _received.size());
    return common::Bytes(_received.begin(), _received.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace toytrain::sim
