#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/Bytes.h"

namespace toytrain::nuocodec {

/// The stand-in for the engine chip maker's codec: 16-bit PCM at 12 kHz, one channel, to a
/// .nuo stream and back. Inside the 12-byte header (NuoHeader) it carries Opus in speech mode
/// at about 7 kbit/s: the lowest rate at which decoded speech keeps a short-time objective
/// intelligibility (STOI) above 0.9, about as high as speech cut to the 300-3400 Hz telephone band;
/// at 6 kbit/s it falls to about 0.88 and at 5 kbit/s to 0.75.
///
/// Payload, after the header:
/// - 2 bytes, little-endian: pre-skip, the decoder samples to drop in front (the encoder's
///   look-ahead);
/// - ceil((samples + pre-skip) / 240) Opus packets of 20 ms, each preceded by its length in one
///   byte (1 to 255);
/// - the end mark FF FF, with one 00 byte in front of it when the stream would otherwise be one
///   byte longer than a multiple of 16. The upload writes FF FF over the last two stream bytes,
///   so they must carry nothing; the pad keeps the mark inside the last data packet.
class NuoCodec {
public:
    static constexpr std::uint16_t FormatTag = 0x504F;  // "OP"
    static constexpr int SampleRate = 12000;
    static constexpr int FrameSamples = 240;
    static constexpr int BitRate = 7000;
    static constexpr std::size_t MaxPacketBytes = 255;

    /// Encodes signed 16-bit little-endian PCM; throws common::ArgumentError for an odd length.
    static common::Bytes Encode(std::span<const std::uint8_t> pcm16);
    static common::Bytes EncodeSamples(std::span<const std::int16_t> samples);

    /// Decodes a stream back to 12 kHz PCM; throws NuoFormatError, naming the fault, for
    /// anything that is not a well-formed stream. Never reads outside `stream`.
    static std::vector<std::int16_t> Decode(std::span<const std::uint8_t> stream);
};

}  // namespace toytrain::nuocodec
