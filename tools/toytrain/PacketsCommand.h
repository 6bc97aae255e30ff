#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `packets <SoundID> (<hex stream> | silence)`: the packets of a sound upload, one line each.
Command PacketsCommand();

}  // namespace toytrain::tool
