#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `session`: a headless session of the link against a simulated engine; prints its log with
/// simulated time stamps and the engine's state, and fails unless every step succeeded.
Command SessionCommand();

}  // namespace toytrain::tool
