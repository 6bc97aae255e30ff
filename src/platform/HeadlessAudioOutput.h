#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessAudioChannel.h"
#include "platform/IAudioOutput.h"

namespace toytrain::platform {

/// Sound output with clips given by the test (or made of silence by name).
class HeadlessAudioOutput : public IAudioOutput {
public:
    /// Clips returned by `LoadClips`, by path prefix of their name.
    std::vector<AudioClipPtr> clips;
    std::vector<HeadlessAudioChannel*> channels;

    std::unique_ptr<IAudioChannel> CreateChannel(const std::string& name) override;
    std::vector<AudioClipPtr> LoadClips(const std::string& path) override;

    /// How often a clip of that name was played, on any channel.
    int TimesPlayed(const std::string& clipName) const;

    /// A silent clip of the given length, for tests.
    static AudioClipPtr SilentClip(const std::string& name, float seconds, int frequency = 12000);
};

}  // namespace toytrain::platform
