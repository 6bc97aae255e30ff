/*
 * Hands out channels and remembers them, so that TimesPlayed can add up what each has played;
 * clips come from a list filled from outside.
 */
#include "platform/HeadlessAudioOutput.h"

#include <algorithm>
#include <iterator>

namespace toytrain::platform {

std::unique_ptr<IAudioChannel> HeadlessAudioOutput::CreateChannel(const std::string& name)
{
    auto channel = std::make_unique<HeadlessAudioChannel>(name);
    // The caller owns the channel and must keep it alive while TimesPlayed is in use, which
    // follows these pointers.
    channels.push_back(channel.get());
    return channel;
}

std::vector<AudioClipPtr> HeadlessAudioOutput::LoadClips(const std::string& path)
{
    std::vector<AudioClipPtr> found;
    std::copy_if(clips.begin(), clips.end(), std::back_inserter(found),
                 [&](const AudioClipPtr& c) { return c->Name().starts_with(path); });
    return found;
}

AudioClipPtr HeadlessAudioOutput::SilentClip(const std::string& name, float seconds, int frequency)
{
    return std::make_shared<AudioClip>(name, frequency, 1,
                                       std::vector<float>(static_cast<std::size_t>(seconds * frequency), 0.0f));
}

int HeadlessAudioOutput::TimesPlayed(const std::string& clipName) const
{
    int count = 0;
    for (const auto* channel : channels) {
        const auto& played = channel->PlayedClips();
        // Names must match exactly: two plays on one channel and one on another give 3.
        count += static_cast<int>(std::count(played.begin(), played.end(), clipName));
    }
    return count;
}

}  // namespace toytrain::platform
