#include "platform/AssetFolder.h"

#include <system_error>

#include "common/Errors.h"

namespace toytrain::platform {

std::filesystem::path AssetFolder::Find(const std::filesystem::path& executable,
                                        const std::filesystem::path& buildTreeFolder)
{
    std::error_code error;
    const auto installed = executable.parent_path().parent_path() / "share" / "toytrain";
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
    if (std::filesystem::is_directory(buildTreeFolder, error)) return buildTreeFolder;
    throw common::ArgumentError("No asset folder: neither '" + installed.lexically_normal().string() + "' nor '" +
                                buildTreeFolder.string() + "' is a folder.");
}

std::filesystem::path AssetFolder::RunningProgram()
{
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace toytrain::platform
