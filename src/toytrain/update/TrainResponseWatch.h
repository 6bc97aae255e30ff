#pragma once

#include <memory>
#include <optional>

#include "common/Bytes.h"
#include "toytrain/link/Train.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"

namespace toytrain::update {

/// Notes the first message of one identifier a train receives while the watch lives, for the
/// answers whose first payload byte tells success (0) from failure.
class TrainResponseWatch {
public:
    TrainResponseWatch(std::shared_ptr<link::Train> train, protocol::TavoMessageIdentifier responseID);
    ~TrainResponseWatch();
    TrainResponseWatch(const TrainResponseWatch&) = delete;
    TrainResponseWatch& operator=(const TrainResponseWatch&) = delete;

    bool Answered() const { return _payload.has_value(); }
    /// Answered with a first payload byte of 0.
    bool Succeeded() const;

private:
    std::shared_ptr<link::Train> _train;
    protocol::TavoMessageIdentifier _responseID;
    std::optional<common::Bytes> _payload;
};

}  // namespace toytrain::update
