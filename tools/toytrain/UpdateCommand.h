#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `update [--assets <folder>]`: the app's content update against a simulated engine, with the
/// shipped sound files (or those below the given asset folder); one line per sound file and per
/// program request, then the totals. Fails at the first step that does not end confirmed.
Command UpdateCommand();

}  // namespace toytrain::tool
