#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `receive <hex notification>...`: each argument as one notification through a message broker;
/// one line per published message or dropped frame, in order.
Command ReceiveCommand();

}  // namespace toytrain::tool
