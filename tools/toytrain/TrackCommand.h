#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `track [--skin <SoundSkin name>] [--speed <1..8>] [--seconds <s>] [--backward]`: a ride of the
/// simulated engine round the default track through the app's link, after the programs of a
/// sound skin were stored for every accessory; one line per drive command, tag passed and
/// program step with its simulated time, then the totals and the engine's state.
Command TrackCommand();

}  // namespace toytrain::tool
