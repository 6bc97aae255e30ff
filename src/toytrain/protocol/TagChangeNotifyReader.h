#pragma once

#include <cstdint>

#include "common/EnumNames.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// The track tag the engine has just passed, from a `DetectTagChangeStepNotify` message.
/// Does not check the identifier.
class TagChangeNotifyReader {
public:
    enum class TagChange : std::uint8_t {
        None = 0, StationTag = 1, StopTag = 2, ReverseTag = 3, CrashTag = 7, RepairTag = 12,
    };

    static TagChange Read(const TavoCommandMessage& message);

    TagChange Key() const { return _key; }

private:
    explicit TagChangeNotifyReader(const TavoCommandMessage& message);

    TagChange _key;
};

TOYTRAIN_ENUM_NAMES(TagChangeNotifyReader::TagChange, "TagChange");

}  // namespace toytrain::protocol
