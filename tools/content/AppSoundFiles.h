#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Bytes.h"

namespace toytrain::content {

/// The app's interface sounds as shipped clips: their names, 16-bit mono WAV files under
/// "sounds/" in the asset folder.
class AppSoundFiles {
public:
    struct Clip {
        std::string name;
        std::vector<float> (*synthesize)();
    };

    static constexpr const char* FOLDER = "sounds";

    /// Every clip the app plays, by the name the screens use.
    static const std::vector<Clip>& Clips();
    /// "sounds/<name>.wav", relative to the asset folder.
    static std::filesystem::path AssetPath(const Clip& clip);
    /// The clip as a mono 16-bit PCM WAV file at the synthesiser's rate.
    static common::Bytes WaveFile(const Clip& clip);
    /// A mono 16-bit PCM WAV file of `samples` (rounded, clamped to -1..1).
    static common::Bytes WriteInt16Mono(const std::vector<float>& samples, int frequency);
    /// Writes every clip below `assetFolder`, creating folders; returns the paths written.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& assetFolder);
};

}  // namespace toytrain::content
