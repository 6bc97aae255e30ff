/*
 * Takes the first payload byte of a message and casts it to TrainKey; a value outside the
 * enumeration is passed on unchanged.
 */
#include "toytrain/protocol/PressKeyNotifyReader.h"

#include "toytrain/protocol/FirstPayloadByte.h"

namespace toytrain::protocol {

PressKeyNotifyReader::PressKeyNotifyReader(const TavoCommandMessage& message)
    : _key(static_cast<TrainKey>(FirstPayloadByte(message)))
{
}

PressKeyNotifyReader::TrainKey PressKeyNotifyReader::Read(const TavoCommandMessage& message)
{
    return PressKeyNotifyReader(message).Key();
}

}  // namespace toytrain::protocol
