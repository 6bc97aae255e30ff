#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `parse <hex frame>`: the identifier and payload of one received frame.
Command ParseCommand();

}  // namespace toytrain::tool
