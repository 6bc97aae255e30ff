/*
 * Builds and checks the frames exchanged with the engine: start byte, length, identifier, payload,
 * checksum. Encode and Decode share one checksum function, so they cannot disagree on it. Decode
 * reports a bad frame through its error text and an empty result, while Encode throws for a
 * payload that is too long. Upload headers have a layout of their own and are recognised and read
 * by a separate pair of methods.
 */
#include "sim/EngineCodec.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Errors.h"

namespace toytrain::sim {

std::uint8_t EngineCodec::Checksum(std::uint8_t length, std::uint8_t identifier, std::span<const std::uint8_t> payload)
{
    unsigned sum = length + identifier;
    for (std::uint8_t b : payload) sum += b;
    // Chosen so that length, identifier, payload and checksum add up to 0 modulo 256; the start
    // byte is left out. A sum of 0x17 gives 0xE9, and a sum of 0 gives 0x100, which the cast turns
    // into 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

common::Bytes EngineCodec::Encode(Identifier identifier, std::span<const std::uint8_t> payload)
{
    if (payload.size() > MaximumPayloadBytes)
        throw common::OverflowError(fmt::format("A payload of {0} bytes does not fit in a frame.", payload.size()));
    // The length counts the identifier and the payload, not the start byte, itself or the
    // checksum. Three payload bytes give length 4 in a frame of 7.
    const auto length = static_cast<std::uint8_t>(payload.size() + 1);
    const auto id = static_cast<std::uint8_t>(identifier);
    common::Bytes frame(payload.size() + 4);
    frame[0] = Start;
    frame[1] = length;
    frame[2] = id;
    std::copy(payload.begin(), payload.end(), frame.begin() + 3);
    frame.back() = Checksum(length, id, payload);
    return frame;
}

std::optional<EngineCodec::Frame> EngineCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 4) {
        error = fmt::format("a frame needs at least 4 bytes, got {0}", bytes.size());
        return std::nullopt;
    }
    if (bytes[0] != Start) {
        error = fmt::format("start byte {0:02X} is not AA", bytes[0]);
        return std::nullopt;
    }
    const std::uint8_t length = bytes[1];
    // Start, length and checksum are the three bytes not counted, so the size must match exactly;
    // a frame with trailing bytes is refused too.
    if (length == 0 || bytes.size() != std::size_t{length} + 3) {
        error = fmt::format("length byte {0} does not match a write of {1} bytes", length, bytes.size());
        return std::nullopt;
    }
    // The smallest frame has 4 bytes and gives an empty payload here. The copy lets the frame
    // outlive the caller's buffer.
    Frame frame{bytes[2], common::Bytes(bytes.begin() + 3, bytes.end() - 1)};
    const std::uint8_t expected = Checksum(length, frame.identifier, frame.payload);
    if (bytes.back() != expected) {
        error = fmt::format("checksum {0:02X} should be {1:02X}", bytes.back(), expected);
        return std::nullopt;
    }
    return frame;
}

bool EngineCodec::IsUploadHeader(std::span<const std::uint8_t> bytes)
{
    // The length 6 covers the identifier, four bytes of stream length and the slot. No checksum is
    // examined.
    return bytes.size() == UploadHeaderBytes && bytes[0] == Start && bytes[1] == 6 &&
           bytes[2] == static_cast<std::uint8_t>(Identifier::RecordSoundById);
}

EngineCodec::UploadHeader EngineCodec::DecodeUploadHeader(std::span<const std::uint8_t> bytes)
{
    // Highest byte first, unlike the length inside the stream's own header: 00 00 01 2C is 300.
    // The size is not checked here, so IsUploadHeader has to come first.
    const std::uint32_t length = (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[4]} << 16) |
                                 (std::uint32_t{bytes[5]} << 8) | std::uint32_t{bytes[6]};
    return {length, bytes[7]};
}

std::span<const common::EnumName<EngineCodec::Identifier>> NameTable(EngineCodec::Identifier)
{
    using E = EngineCodec::Identifier;
    // Static, because the returned span only points at the table and would dangle with a local
    // array.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(RemoteControl),
        TOYTRAIN_NAMED(SetLightColor),
        TOYTRAIN_NAMED(PlayRecordedSound),
        TOYTRAIN_NAMED(RecordSoundById),
        TOYTRAIN_NAMED(RecordSoundByAddress),
        TOYTRAIN_NAMED(PlaySoundByID),
        TOYTRAIN_NAMED(StorePortalActionRequest),
        TOYTRAIN_NAMED(TrainStatusRequest),
        TOYTRAIN_NAMED(TagConfigureRequest),
        TOYTRAIN_NAMED(FirmwareVersionRequest),
        TOYTRAIN_NAMED(ChangeSoundRequest),
        TOYTRAIN_NAMED(FactoryResetRequest),
        TOYTRAIN_NAMED(PressKeyNotify),
        TOYTRAIN_NAMED(DetectTagChangeStepNotify),
        TOYTRAIN_NAMED(StorePortalActionResponse),
        TOYTRAIN_NAMED(TrainStatusResponse),
        TOYTRAIN_NAMED(TagConfigureResponse),
        TOYTRAIN_NAMED(FirmwareVersionResponse),
        TOYTRAIN_NAMED(ChangeSoundResponse),
        TOYTRAIN_NAMED(FactoryResetResponse),
    };
    return entries;
}

}  // namespace toytrain::sim
