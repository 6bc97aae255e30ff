#pragma once

#include <filesystem>

#include "common/Bytes.h"

namespace toytrain::content {

/// A generated asset on disk.
class AssetFile {
public:
    /// Writes `content` to `path`, creating its folders; throws std::runtime_error when it cannot.
    static void Write(const std::filesystem::path& path, const common::Bytes& content);
};

}  // namespace toytrain::content
