#pragma once

#include <cstdint>

#include "common/EnumNames.h"

namespace toytrain::protocol {

/// Identifier byte of a frame. A response identifier is its request identifier plus 128.
enum class TavoMessageIdentifier : std::uint8_t {
    RemoteControl = 1,
    SetLightColor = 2,
    PlayRecordedSound = 3,
    RecordSoundById = 6,
    RecordSoundByAddress = 7,  ///< declared only; never sent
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

TOYTRAIN_ENUM_NAMES(TavoMessageIdentifier, "TavoMessageIdentifier");

}  // namespace toytrain::protocol
