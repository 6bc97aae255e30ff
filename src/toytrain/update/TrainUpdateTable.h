#pragma once

#include <vector>

#include "toytrain/update/TrainUpdate.h"

namespace toytrain::update {

/// The content update the app ships: five accessory sets, 27 sound files, in the order they are sent.
class TrainUpdateTable {
public:
    static const std::vector<TrainUpdate>& Updates();
};

}  // namespace toytrain::update
