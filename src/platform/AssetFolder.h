#pragma once

#include <filesystem>

namespace toytrain::platform {

/// The folder of the shipped data (translations, sounds, pages): `share/toytrain` beside the
/// program's `bin` folder in an installed copy, else the build tree's folder.
class AssetFolder {
public:
    /// `<folder of executable>/../share/toytrain` when it is a folder, else `buildTreeFolder`.
    /// Throws `common::ArgumentError` when neither is a folder.
    static std::filesystem::path Find(const std::filesystem::path& executable,
                                      const std::filesystem::path& buildTreeFolder);
    /// The running program's file, as the kernel names it.
    static std::filesystem::path RunningProgram();
};

}  // namespace toytrain::platform
