/*
 * Gets the reverb's impulse response either from the constructor or from an asset read in Awake,
 * so a reverb that takes it from the scenes must be built after Awake has run.
 */
#include "audio/effects/ReverbSettings.h"

#include <exception>

#include "audio/effects/WaveFile.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "platform/Services.h"

namespace toytrain::effects {

ReverbSettings::ReverbSettings(std::string impulseResponseAsset) : _impulseResponseAsset(std::move(impulseResponseAsset))
{
}

ReverbSettings::ReverbSettings(platform::AudioClipPtr impulseResponse) : _impulseResponse(std::move(impulseResponse)) {}

void ReverbSettings::Awake()
{
    if (_impulseResponse || _impulseResponseAsset.empty()) return;
    const auto content = platform::Services::Assets().Read(_impulseResponseAsset);
    if (!content) {
        common::Log::Error("The reverb's impulse response {0} is missing.", _impulseResponseAsset);
        return;
    }
    // A std::exception from Read ends here as a log entry; the response stays null, and a
    // ConvolutionReverb that looks for it in the scenes throws later.
    try {
        _impulseResponse = WaveFile::Read(*content, _impulseResponseAsset);
    } catch (const std::exception& error) {
        common::Log::Error("The reverb's impulse response {0} cannot be read: {1}", _impulseResponseAsset, error.what());
    }
}

void ReverbSettings::Start() { engine::SceneManager::DontDestroyOnLoad(this); }

}  // namespace toytrain::effects
