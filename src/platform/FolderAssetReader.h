#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/Bytes.h"
#include "platform/IAssetReader.h"

namespace toytrain::platform {

/// Reads files below one folder; paths that leave it are refused.
class FolderAssetReader : public IAssetReader {
public:
    explicit FolderAssetReader(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<common::Bytes> Read(const std::string& relativePath) const override;
    bool Exists(const std::string& relativePath) const override;
    std::optional<std::string> FileUrl(const std::string& relativePath) const override;
    const std::filesystem::path& Root() const { return _root; }

    /// The full path of a relative path inside the folder, or nothing when it would leave it.
    std::optional<std::filesystem::path> Resolve(const std::string& relativePath) const;

private:
    std::filesystem::path _root;
};

}  // namespace toytrain::platform
