#pragma once

#include <filesystem>
#include <vector>

#include "common/Bytes.h"
#include "sim/FactorySounds.h"

namespace toytrain::content {

/// The stand-ins of the engine's factory sounds as shipped clips: 16-bit mono WAV files under
/// "EngineSounds/" in the asset folder, one per factory sound, named after it.
class EngineSoundFiles {
public:
    static constexpr const char* FOLDER = "EngineSounds";

    /// "EngineSounds/<name>.wav", relative to the asset folder.
    static std::filesystem::path AssetPath(const sim::FactorySounds::Sound& sound);
    /// The stand-in as a mono 16-bit PCM WAV file at the synthesiser's rate.
    static common::Bytes WaveFile(const sim::FactorySounds::Sound& sound);
    /// Writes the stand-in of every factory sound below `assetFolder`; returns the paths written.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& assetFolder);
};

}  // namespace toytrain::content
