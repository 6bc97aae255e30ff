/*
 * Turns 16-bit mono samples into a .nuo stream and back with Opus. A stream is a header, a
 * two-byte pre-skip, the Opus packets, each behind one length byte, an optional zero byte and a
 * two-byte end mark. The packet count is not stored: encoding and decoding both derive it from the
 * sample count and the pre-skip, so they must keep using the same formula. Decoding checks the
 * header, then the sizes, then each packet, and throws rather than return part of the audio. Each
 * call creates its own Opus state, so calls share none.
 */
#include "nuocodec/NuoCodec.h"

#include <memory>

#include <fmt/format.h>
#include <opus/opus.h>

#include "common/Errors.h"
#include "nuocodec/NuoFormatError.h"
#include "nuocodec/NuoHeader.h"

namespace toytrain::nuocodec {

namespace {

constexpr std::size_t PreSkipBytes = 2;
constexpr std::uint8_t EndMark = 0xFF;
constexpr std::size_t EndMarkBytes = 2;
constexpr std::size_t UploadPacketBytes = 16;

struct EncoderDeleter {
    void operator()(OpusEncoder* encoder) const { opus_encoder_destroy(encoder); }
};
struct DecoderDeleter {
    void operator()(OpusDecoder* decoder) const { opus_decoder_destroy(decoder); }
};

std::unique_ptr<OpusEncoder, EncoderDeleter> CreateEncoder()
{
    int error = OPUS_OK;
    std::unique_ptr<OpusEncoder, EncoderDeleter> encoder(
        opus_encoder_create(NuoCodec::SampleRate, 1, OPUS_APPLICATION_VOIP, &error));
    if (error != OPUS_OK || !encoder) {
        throw common::InvalidOperationError(fmt::format("The Opus encoder could not be created: {0}",
                                                        opus_strerror(error)));
    }
    opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(NuoCodec::BitRate));
    opus_encoder_ctl(encoder.get(), OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(10));
    opus_encoder_ctl(encoder.get(), OPUS_SET_VBR(1));
    return encoder;
}

// Rounds up to whole frames. If a frame held 240 samples, 500 samples with a pre-skip of 78 would
// give (578 + 239) / 240 = 3. The 64-bit arguments keep a large 32-bit sample count from wrapping
// in the sum.
std::size_t FrameCount(std::uint64_t samples, std::uint64_t preSkip)
{
    return static_cast<std::size_t>((samples + preSkip + NuoCodec::FrameSamples - 1) / NuoCodec::FrameSamples);
}

}  // namespace

common::Bytes NuoCodec::Encode(std::span<const std::uint8_t> pcm16)
{
    if (pcm16.size() % 2 != 0) {
        throw common::ArgumentError(
            fmt::format("16-bit PCM input must have an even length, but it has {0} bytes.", pcm16.size()));
    }
    std::vector<std::int16_t> samples(pcm16.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The low byte comes first: 0x34 0x12 becomes 0x1234, and 0xFF 0xFF becomes -1.
        samples[i] = static_cast<std::int16_t>(pcm16[2 * i] | (pcm16[2 * i + 1] << 8));
    }
    return EncodeSamples(samples);
}

common::Bytes NuoCodec::EncodeSamples(std::span<const std::int16_t> samples)
{
    auto encoder = CreateEncoder();
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder.get(), OPUS_GET_LOOKAHEAD(&lookahead));

    // The header's bytes are only reserved here, since the payload length is not known until the
    // last packet is written.
    common::Bytes stream(NuoHeader::Size + PreSkipBytes, 0);
    stream[NuoHeader::Size] = static_cast<std::uint8_t>(lookahead & 0xFF);
    stream[NuoHeader::Size + 1] = static_cast<std::uint8_t>((lookahead >> 8) & 0xFF);

    // The decoder runs `lookahead` samples late, so the input is followed by that much silence.
    const std::size_t frames = FrameCount(samples.size(), static_cast<std::uint64_t>(lookahead));
    std::vector<std::int16_t> frame(FrameSamples);
    std::uint8_t packet[MaxPacketBytes];
    for (std::size_t f = 0; f < frames; ++f) {
        for (int s = 0; s < FrameSamples; ++s) {
            const std::size_t index = f * FrameSamples + static_cast<std::size_t>(s);
            frame[static_cast<std::size_t>(s)] = index < samples.size() ? samples[index] : 0;
        }
        const int length = opus_encode(encoder.get(), frame.data(), FrameSamples, packet,
                                       static_cast<opus_int32>(MaxPacketBytes));
        // Zero is refused as well, because Decode rejects a packet of length 0.
        if (length <= 0) {
            throw common::InvalidOperationError(
                fmt::format("Opus could not encode frame {0}: {1}", f, opus_strerror(length)));
        }
        // One byte holds the length, so MaxPacketBytes must not exceed 255.
        stream.push_back(static_cast<std::uint8_t>(length));
        stream.insert(stream.end(), packet, packet + length);
    }
    // Keeps both end mark bytes in the same 16-byte upload packet. With 31 bytes so far the total
    // would be 33, leaving the second 0xFF alone in the third packet; the zero moves the mark to
    // bytes 32 and 33.
    if ((stream.size() + EndMarkBytes) % UploadPacketBytes == 1) stream.push_back(0x00);
    stream.insert(stream.end(), EndMarkBytes, EndMark);

    NuoHeader header;
    header.formatTag = FormatTag;
    header.sampleRate = SampleRate;
    // Counts everything after the header, padding and end mark included; Decode demands an exact
    // match.
    header.payloadLength = static_cast<std::uint32_t>(stream.size() - NuoHeader::Size);
    // The caller's own count, without the added silence, tells Decode where to cut.
    header.sampleCount = static_cast<std::uint32_t>(samples.size());
    header.Write(std::span<std::uint8_t, NuoHeader::Size>(stream.data(), NuoHeader::Size));
    return stream;
}

std::vector<std::int16_t> NuoCodec::Decode(std::span<const std::uint8_t> stream)
{
    const NuoHeader header = NuoHeader::Read(stream);
    if (header.formatTag != FormatTag) {
        throw NuoFormatError(fmt::format("Unknown .nuo format tag 0x{0:04X} (expected 0x{1:04X}).",
                                         header.formatTag, FormatTag));
    }
    if (header.sampleRate != SampleRate) {
        throw NuoFormatError(fmt::format("Unsupported .nuo sample rate {0} (expected {1}).", header.sampleRate,
                                         SampleRate));
    }
    const auto payload = stream.subspan(NuoHeader::Size);
    if (header.payloadLength != payload.size()) {
        throw NuoFormatError(fmt::format("The .nuo header announces {0} payload bytes, but {1} follow it.",
                                         header.payloadLength, payload.size()));
    }
    // Makes the two pre-skip reads valid and keeps the subtraction in the frame limit below from
    // wrapping around.
    if (payload.size() < PreSkipBytes + EndMarkBytes) {
        throw NuoFormatError(fmt::format("The .nuo payload of {0} bytes is too short for its pre-skip and end mark.",
                                         payload.size()));
    }
    // Low byte first: 0x38 0x01 gives 56 + 256 = 312 samples.
    const std::size_t preSkip = payload[0] | (payload[1] << 8);
    const std::size_t frames = FrameCount(header.sampleCount, preSkip);
    // Every frame takes at least two bytes; checking this first keeps a forged sample count
    // from making us allocate more than the stream can describe.
    if (frames > (payload.size() - PreSkipBytes - EndMarkBytes) / 2) {
        throw NuoFormatError(fmt::format("The .nuo stream announces {0} samples, more than its {1} payload bytes "
                                         "can hold.",
                                         header.sampleCount, payload.size()));
    }

    int error = OPUS_OK;
    std::unique_ptr<OpusDecoder, DecoderDeleter> decoder(opus_decoder_create(SampleRate, 1, &error));
    if (error != OPUS_OK || !decoder) {
        throw common::InvalidOperationError(fmt::format("The Opus decoder could not be created: {0}",
                                                        opus_strerror(error)));
    }

    std::vector<std::int16_t> decoded(frames * FrameSamples);
    std::size_t offset = PreSkipBytes;
    for (std::size_t f = 0; f < frames; ++f) {
        if (offset >= payload.size()) {
            throw NuoFormatError(fmt::format("The .nuo stream ends after {0} of its {1} Opus packets.", f, frames));
        }
        const std::size_t length = payload[offset];
        // Keeps the packet inside the payload, so the offset never passes its end. A length that
        // reaches into the end mark is not caught here, but the trailer check refuses it at the
        // latest.
        if (length == 0 || offset + 1 + length > payload.size()) {
            throw NuoFormatError(fmt::format("Opus packet {0} at payload byte {1} has length {2}, which does not fit "
                                             "the stream.",
                                             f, offset, length));
        }
        const auto* packet = payload.data() + offset + 1;
        // Checked before decoding, so that every packet fills exactly its own slot in the output.
        // A malformed packet gives a negative count, which the message shows as 0.
        const int packetSamples = opus_packet_get_nb_samples(packet, static_cast<opus_int32>(length), SampleRate);
        if (packetSamples != FrameSamples) {
            throw NuoFormatError(fmt::format("Opus packet {0} holds {1} samples instead of {2}.", f,
                                             packetSamples < 0 ? 0 : packetSamples, FrameSamples));
        }
        const int result = opus_decode(decoder.get(), packet, static_cast<opus_int32>(length),
                                       decoded.data() + f * FrameSamples, FrameSamples, 0);
        if (result != FrameSamples) {
            throw NuoFormatError(fmt::format("Opus packet {0} could not be decoded: {1}", f,
                                             result < 0 ? opus_strerror(result) : "short frame"));
        }
        offset += 1 + length;
    }

    // Whatever the counted packets left over, possibly nothing; surplus packets are refused here
    // too.
    const auto trailer = payload.subspan(offset);
    const bool endMarkOnly = trailer.size() == 2 && trailer[0] == EndMark && trailer[1] == EndMark;
    const bool paddedEndMark = trailer.size() == 3 && trailer[0] == 0x00 && trailer[1] == EndMark &&
                               trailer[2] == EndMark;
    if (!endMarkOnly && !paddedEndMark) {
        throw NuoFormatError(fmt::format("The .nuo stream should end with its end mark after the last Opus packet, "
                                         "but {0} bytes follow it.",
                                         trailer.size()));
    }
    // Drops the codec's delay at the front and the filler at the back. With a pre-skip of 312 and
    // 1000 samples, elements 312 to 1311 are returned. FrameCount rounded up over the same sum, so
    // both ends lie inside the buffer.
    return {decoded.begin() + static_cast<std::ptrdiff_t>(preSkip),
            decoded.begin() + static_cast<std::ptrdiff_t>(preSkip + header.sampleCount)};
}

}  // namespace toytrain::nuocodec
