#pragma once

#include <cstdint>

#include "common/EnumNames.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// The key pressed on the engine, from a `PressKeyNotify` message. Does not check the identifier.
class PressKeyNotifyReader {
public:
    enum class TrainKey : std::uint8_t { PowerOff = 0, StopKey = 1, ForwardKey = 2, BackwardKey = 3 };

    explicit PressKeyNotifyReader(const TavoCommandMessage& message);

    static TrainKey Read(const TavoCommandMessage& message);

    TrainKey Key() const { return _key; }

private:
    TrainKey _key;
};

TOYTRAIN_ENUM_NAMES(PressKeyNotifyReader::TrainKey, "TrainKey");

}  // namespace toytrain::protocol
