#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `decode <btsnoop file>`: the engine's messages in a link log, one line each.
Command DecodeCommand();

}  // namespace toytrain::tool
