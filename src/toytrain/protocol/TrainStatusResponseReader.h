#pragma once

#include <cstdint>

#include "common/EnumNames.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// The engine's motor status, from a `TrainStatusResponse` message. Does not check the identifier.
class TrainStatusResponseReader {
public:
    /// High nibble 1 = backward, low nibble the mode.
    enum class CurrentMotorStatus : std::uint8_t {
        NormalForward = 0, SlowForward = 1, BrokenForward = 2, WashingForward = 3,
        NormalBackward = 16, SlowBackward = 17, BrokenBackward = 18, WashingBackward = 19,
    };

    explicit TrainStatusResponseReader(const TavoCommandMessage& message);

    static CurrentMotorStatus Read(const TavoCommandMessage& message);

    CurrentMotorStatus Status() const { return _status; }

private:
    CurrentMotorStatus _status;
};

TOYTRAIN_ENUM_NAMES(TrainStatusResponseReader::CurrentMotorStatus, "CurrentMotorStatus");

}  // namespace toytrain::protocol
