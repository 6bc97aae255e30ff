#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/AudioClip.h"

namespace toytrain::effects {

/// Holds the reverb's impulse response for every reverb built later; survives scene changes
/// once started.
class ReverbSettings : public engine::Component {
public:
    /// The shipped response: a mono 12 kHz WAV file among the app's assets.
    static constexpr const char* DEFAULT_IMPULSE_RESPONSE_ASSET = "Reverb/impulse_response.wav";

    /// Loads the response from the asset when it wakes; a missing or unreadable asset is logged
    /// and leaves the response empty.
    explicit ReverbSettings(std::string impulseResponseAsset = DEFAULT_IMPULSE_RESPONSE_ASSET);
    explicit ReverbSettings(platform::AudioClipPtr impulseResponse);

    void Awake() override;
    void Start() override;

    const platform::AudioClipPtr& ImpulseResponse() const { return _impulseResponse; }

private:
    std::string _impulseResponseAsset;
    platform::AudioClipPtr _impulseResponse;
};

}  // namespace toytrain::effects
