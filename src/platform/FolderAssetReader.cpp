/*
 * Maps a relative asset path to a file below the root folder, then reads it, tests for it or
 * builds its address. Read, Exists and FileUrl all go through Resolve first, so a refused path and
 * a missing file look the same to the caller.
 */
#include "platform/FolderAssetReader.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

namespace toytrain::platform {

std::optional<std::filesystem::path> FolderAssetReader::Resolve(const std::string& relativePath) const
{
    const std::filesystem::path relative(relativePath);
    // Joining with an absolute right-hand side would discard _root, so such paths are turned away
    // before the join.
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Whole components are compared: "a/../b" is refused although it stays inside, while a name
    // like "a..b" passes.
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

std::optional<std::string> FolderAssetReader::FileUrl(const std::string& relativePath) const
{
    if (!Exists(relativePath)) return std::nullopt;
    std::error_code error;
    // Exists has already shown that Resolve yields a path, so the dereference has a value.
    const auto absolute = std::filesystem::absolute(*Resolve(relativePath), error);
    if (error) return std::nullopt;
    // Letters, digits and the path's own marks stay; every other byte is percent-encoded.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : absolute.generic_string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            // High nibble first: a space, byte 0x20, becomes "%20".
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 0x0F];
        }
    }
    return url;
}

}  // namespace toytrain::platform
