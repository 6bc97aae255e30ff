#pragma once

#include <optional>
#include <string>

#include "common/Bytes.h"

namespace toytrain::platform {

/// Reads the app's shipped, read-only data files by relative path ("EngineUpdates/...").
///
/// Threads: no callbacks; the app makes every call on the main thread (the one that runs
/// `engine::Engine::Tick`). Reads are synchronous: the call returns the whole file.
class IAssetReader {
public:
    virtual ~IAssetReader() = default;

    /// The whole file, or nothing when it is missing or the path leaves the asset folder.
    virtual std::optional<common::Bytes> Read(const std::string& relativePath) const = 0;
    virtual bool Exists(const std::string& relativePath) const = 0;
    /// A "file://" address of a shipped file for the system to open (a page in the browser), or
    /// nothing when it is missing or not a file of its own on the device (a packed resource).
    virtual std::optional<std::string> FileUrl(const std::string& /*relativePath*/) const { return std::nullopt; }
};

}  // namespace toytrain::platform
