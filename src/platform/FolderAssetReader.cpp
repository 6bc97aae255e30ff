#include "platform/FolderAssetReader.h"

#include <fstream>
#include <iterator>

namespace toytrain::platform {

std::optional<std::filesystem::path> FolderAssetReader::Resolve(const std::string& relativePath) const
{
    const std::filesystem::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return _root / relative;
}

std::optional<common::Bytes> FolderAssetReader::Read(const std::string& relativePath) const
{
    auto path = Resolve(relativePath);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    return common::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FolderAssetReader::Exists(const std::string& relativePath) const
{
    auto path = Resolve(relativePath);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace toytrain::platform
