/*
 * Listens to a train's messages for as long as the object lives. The handler captures `this`, so
 * the destructor must remove it under the key it was added with.
 */
#include "toytrain/update/TrainResponseWatch.h"

namespace toytrain::update {

using protocol::TavoCommandMessage;

TrainResponseWatch::TrainResponseWatch(std::shared_ptr<link::Train> train, protocol::TavoMessageIdentifier responseID)
    : _train(std::move(train)), _responseID(responseID)
{
    _train->MessageReceived.Add(this, [this](const TavoCommandMessage& m) {
        if (m.MessageId() != _responseID || _payload) return;
        // A message without payload is stored as empty bytes: answered, but not succeeded.
        _payload = m.Payload() ? *m.Payload() : common::Bytes{};
    });
}

TrainResponseWatch::~TrainResponseWatch() { _train->MessageReceived.Remove(this); }

bool TrainResponseWatch::Succeeded() const
{
    const auto success = static_cast<std::uint8_t>(TavoCommandMessage::ChangeSoundResponseSuccessStatus::Success);
    return _payload && !_payload->empty() && (*_payload)[0] == success;
}

}  // namespace toytrain::update
