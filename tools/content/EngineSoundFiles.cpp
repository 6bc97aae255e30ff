/*
 * Renders each factory sound to a WAV clip and saves it under a path built from the sound's name,
 * so two sounds sharing a name would overwrite each other.
 */
#include "tools/content/EngineSoundFiles.h"

#include <string>

#include "tools/content/AppSoundFiles.h"
#include "tools/content/AssetFile.h"
#include "tools/content/EngineSoundSynthesizer.h"

namespace toytrain::content {

std::filesystem::path EngineSoundFiles::AssetPath(const sim::FactorySounds::Sound& sound)
{
    return std::filesystem::path(FOLDER) / (std::string(sound.name) + ".wav");
}

common::Bytes EngineSoundFiles::WaveFile(const sim::FactorySounds::Sound& sound)
{
    // The rate given here must be the one the samples were made at, or the clip plays at another
    // pitch and length.
    return AppSoundFiles::WriteInt16Mono(EngineSoundSynthesizer::StandIn(sound), EngineSoundSynthesizer::SampleRate);
}

std::vector<std::filesystem::path> EngineSoundFiles::WriteAll(const std::filesystem::path& assetFolder)
{
    std::vector<std::filesystem::path> written;
    for (const auto& sound : sim::FactorySounds::All()) {
        written.push_back(assetFolder / AssetPath(sound));
        AssetFile::Write(written.back(), WaveFile(sound));
    }
    return written;
}

}  // namespace toytrain::content
