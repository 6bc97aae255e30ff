/*
 * Takes the first payload byte of a message and casts it to TagChange; a value outside the
 * enumeration is passed on unchanged.
 */
#include "toytrain/protocol/TagChangeNotifyReader.h"

#include "toytrain/protocol/FirstPayloadByte.h"

namespace toytrain::protocol {

TagChangeNotifyReader::TagChangeNotifyReader(const TavoCommandMessage& message)
    : _key(static_cast<TagChange>(FirstPayloadByte(message)))
{
}

TagChangeNotifyReader::TagChange TagChangeNotifyReader::Read(const TavoCommandMessage& message)
{
    return TagChangeNotifyReader(message).Key();
}

}  // namespace toytrain::protocol
