#pragma once

#include <filesystem>
#include <vector>

#include "common/Bytes.h"
#include "tools/content/UpdateSoundFile.h"

namespace toytrain::content {

/// Makes the app's generated sound assets: the 27 sound files of the content update and the
/// reverb's impulse response. The output depends on nothing but this code and the codec.
class ContentGenerator {
public:
    static constexpr const char* IMPULSE_RESPONSE_ASSET = "Reverb/impulse_response.wav";

    /// The update's files in upload order.
    static const std::vector<UpdateSoundFile>& UpdateFiles();

    /// The encoded stream of update file `index`.
    static common::Bytes EncodedSound(int index);
    /// The impulse response as a mono 32-bit float WAV file at 12 kHz.
    static common::Bytes ImpulseResponseFile();

    /// Writes every asset below `assetFolder`, creating folders; returns the paths written.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& assetFolder);
};

}  // namespace toytrain::content
