#pragma once

#include <filesystem>
#include <optional>

#include <QAudioDevice>

#include "platform/IAudioOutput.h"

namespace toytrain::app {

/// Sound output on Qt Multimedia: channels on the default output device, clips read from the
/// WAV files of a sound folder (a clip is named after its file, without the extension).
/// Without an output device every channel plays silently, and that is logged once.
class QtAudioOutput : public platform::IAudioOutput {
public:
    explicit QtAudioOutput(std::filesystem::path soundFolder);

    std::unique_ptr<platform::IAudioChannel> CreateChannel(const std::string& name) override;
    /// Every WAV file below `path` in the sound folder, in path order; a file that cannot be
    /// read is logged and left out.
    std::vector<platform::AudioClipPtr> LoadClips(const std::string& path) override;

private:
    std::filesystem::path _soundFolder;
    std::optional<QAudioDevice> _device;
};

}  // namespace toytrain::app
