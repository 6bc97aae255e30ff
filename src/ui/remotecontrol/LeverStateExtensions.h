#pragma once

#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/remotecontrol/LeverState.h"

namespace toytrain::remotecontrol {

/// What a lever position means to the engine. Only the even speeds are used.
class LeverStateExtensions {
public:
    using RemoteControlDirection = protocol::TavoCommandMessage::RemoteControlDirection;
    using RemoteControlSpeed = protocol::TavoCommandMessage::RemoteControlSpeed;

    /// `Forward` for a value outside the lever.
    static RemoteControlDirection ToDirection(LeverState state);
    /// `Neutral` for a value outside the lever.
    static RemoteControlSpeed ToSpeed(LeverState state);
    /// Full speed the other way; `Neutral` stays. A value outside the lever is refused with
    /// `common::ArgumentOutOfRangeError` naming "state".
    static LeverState ReverseAndSetToMax(LeverState state);
};

}  // namespace toytrain::remotecontrol
