#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/update/TrainUpdateAudioFile.h"

namespace toytrain::update {

/// One accessory set of the content update: its sound files, uploaded in order, then the
/// programs of its sound targets, in order.
class TrainUpdate {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// `previewImage`: the name of the set's picture shown while it is sent.
    explicit TrainUpdate(std::string previewImage) : _previewImage(std::move(previewImage)) {}

    /// The toy whose picture stands for the set while it is sent.
    TrainUpdate WithPreviewToy(SoundTarget toy) const
    {
        TrainUpdate copy = *this;
        copy._previewToy = toy;
        return copy;
    }
    TrainUpdate WithSoundTargets(std::vector<SoundTarget> soundTargets) const
    {
        TrainUpdate copy = *this;
        copy._soundTargets = std::move(soundTargets);
        return copy;
    }
    TrainUpdate WithAudioFiles(std::vector<TrainUpdateAudioFile> audioFiles) const
    {
        TrainUpdate copy = *this;
        copy._audioFiles = std::move(audioFiles);
        return copy;
    }

    const std::vector<SoundTarget>& SoundTargets() const { return _soundTargets; }
    const std::vector<TrainUpdateAudioFile>& AudioFiles() const { return _audioFiles; }
    const std::string& PreviewImage() const { return _previewImage; }
    std::optional<SoundTarget> PreviewToy() const { return _previewToy; }

private:
    std::vector<SoundTarget> _soundTargets;
    std::vector<TrainUpdateAudioFile> _audioFiles;
    std::string _previewImage;
    std::optional<SoundTarget> _previewToy;
};

}  // namespace toytrain::update
