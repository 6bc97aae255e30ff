#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/EnumNames.h"
#include "common/Bytes.h"

namespace toytrain::sim {

/// The engine's side of the link format: frames [170, length, identifier, payload..., checksum]
/// and the raw packets of a sound upload. Written apart from the app's protocol code on purpose,
/// so that a fault there shows up as a failed exchange instead of being mirrored here.
class EngineCodec {
public:
    static constexpr std::uint8_t Start = 0xAA;
    /// The two bytes a factory reset request must carry.
    static constexpr std::array<std::uint8_t, 2> FactoryResetConfirmation = {0x5A, 0xA5};
    static constexpr std::size_t MaximumPayloadBytes = 254;
    static constexpr std::size_t UploadHeaderBytes = 8;
    static constexpr std::size_t UploadPacketBytes = 16;

    enum class Identifier : std::uint8_t {
        RemoteControl = 1,
        SetLightColor = 2,
        PlayRecordedSound = 3,
        RecordSoundById = 6,
        RecordSoundByAddress = 7,
        PlaySoundByID = 10,
        StorePortalActionRequest = 80,
        TrainStatusRequest = 81,
        TagConfigureRequest = 82,
        FirmwareVersionRequest = 84,
        ChangeSoundRequest = 86,
        FactoryResetRequest = 113,
        PressKeyNotify = 128,
        DetectTagChangeStepNotify = 129,
        StorePortalActionResponse = 208,
        TrainStatusResponse = 209,
        TagConfigureResponse = 210,
        FirmwareVersionResponse = 212,
        ChangeSoundResponse = 214,
        FactoryResetResponse = 241,
    };

    struct Frame {
        std::uint8_t identifier = 0;
        common::Bytes payload;
    };

    /// First packet of a sound upload: AA 06 06, the stream length big-endian, the slot.
    struct UploadHeader {
        std::uint32_t streamLength = 0;
        std::uint8_t slot = 0;
    };

    /// Two's complement of the byte sum of length, identifier and payload.
    static std::uint8_t Checksum(std::uint8_t length, std::uint8_t identifier, std::span<const std::uint8_t> payload);

    /// A whole frame; throws `common::OverflowError` for a payload beyond 254 bytes.
    static common::Bytes Encode(Identifier identifier, std::span<const std::uint8_t> payload);

    /// One write holding exactly one frame. Nothing, with the reason in `error`, when the bytes
    /// are not one (too short, wrong start, length byte not matching the write, bad checksum).
    static std::optional<Frame> Decode(std::span<const std::uint8_t> bytes, std::string& error);

    static bool IsUploadHeader(std::span<const std::uint8_t> bytes);
    /// Reads a write for which `IsUploadHeader` holds.
    static UploadHeader DecodeUploadHeader(std::span<const std::uint8_t> bytes);

    /// The response identifier of a request: the request plus 128.
    static Identifier ResponseTo(Identifier request)
    {
        return static_cast<Identifier>(static_cast<std::uint8_t>(request) + 128);
    }
};

/// The identifier's name, or its number when it has none.
TOYTRAIN_ENUM_NAMES(EngineCodec::Identifier, "Identifier");

}  // namespace toytrain::sim
