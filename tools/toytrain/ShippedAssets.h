#pragma once

#include <filesystem>

namespace toytrain::tool {

/// The shipped data the tool reads (the content update's files, the reverb's impulse response):
/// the installed copy's `share/toytrain`, or the build tree's asset folder.
std::filesystem::path ShippedAssets();

}  // namespace toytrain::tool
