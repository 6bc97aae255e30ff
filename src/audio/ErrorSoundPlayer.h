#pragma once

namespace toytrain::audio {

/// The sound that goes with every error dialog; the app plays it through `navigation::FailureSound`.
class ErrorSoundPlayer {
public:
    static constexpr const char* ERROR_AUDIO_CLIP_NAME = "sound_error";

    static void PlayErrorSound();
};

}  // namespace toytrain::audio
