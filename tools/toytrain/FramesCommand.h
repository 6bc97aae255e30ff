#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `frames <kind> ...`: the entries a message builder returns, one line each.
Command FramesCommand();

}  // namespace toytrain::tool
