/*
 * Replaces a file's contents with a byte buffer, making missing folders first.
 */
#include "tools/content/AssetFile.h"

#include <fstream>
#include <stdexcept>

namespace toytrain::content {

void AssetFile::Write(const std::filesystem::path& path, const common::Bytes& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // A failed open leaves the stream in a failed state, so it throws here too.
    if (!file) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace toytrain::content
