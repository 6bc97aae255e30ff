#pragma once

namespace toytrain::audio {

/// Creates the app sound player when the app starts, before the first scene.
class AudioInitializer {
public:
    static constexpr const char* BUTTON_TAP_AUDIO_CLIP_NAME = "sound_tap";
    /// The root of the app's sound resources.
    static constexpr const char* AUDIO_FILES_PATH = "";
    static constexpr int AUDIO_SOURCE_COUNT = 4;

    static void InitializeAudio();
};

}  // namespace toytrain::audio
