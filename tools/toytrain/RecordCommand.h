#pragma once

#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// `record <wav> <SoundTarget name>`: a take from a WAV file through the app's recording flow
/// against the simulated engine; succeeds only when the engine confirmed it and plays it.
Command RecordCommand();

}  // namespace toytrain::tool
