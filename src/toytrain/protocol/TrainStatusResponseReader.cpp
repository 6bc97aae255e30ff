/*
 * Casts a message's first payload byte to the motor status; a byte that matches no enumerator is
 * kept as an unnamed value, not refused.
 */
#include "toytrain/protocol/TrainStatusResponseReader.h"

#include "toytrain/protocol/FirstPayloadByte.h"

namespace toytrain::protocol {

TrainStatusResponseReader::TrainStatusResponseReader(const TavoCommandMessage& message)
    : _status(static_cast<CurrentMotorStatus>(FirstPayloadByte(message)))
{
}

TrainStatusResponseReader::CurrentMotorStatus TrainStatusResponseReader::Read(
    const TavoCommandMessage& message)
{
    return TrainStatusResponseReader(message).Status();
}

}  // namespace toytrain::protocol
