#pragma once

#include <string>

#include "common/EnumNames.h"
#include "common/Bytes.h"

namespace toytrain::sim {

/// One write as the engine received it.
struct ReceivedWrite {
    enum class Kind {
        /// A frame the engine handled (answered or not).
        Command,
        UploadHeader,
        UploadPacket,
        /// An upload packet that came too soon after the previous one.
        RefusedPacket,
        /// Bytes that are no frame, or a frame the engine does not take; logged and dropped.
        Dropped,
    };

    common::Bytes bytes;
    bool withResponse = false;
    /// Clocks at arrival, in seconds since start-up.
    double gameTime = 0;
    double realTime = 0;
    Kind kind = Kind::Command;
};

TOYTRAIN_ENUM_NAMES(ReceivedWrite::Kind, "Kind");

}  // namespace toytrain::sim
