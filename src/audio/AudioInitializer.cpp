#include "audio/AudioInitializer.h"

#include "audio/AudioPlayer.h"

namespace toytrain::audio {

// The platform's sound output is what the user hears; there is no separate listener to add.
void AudioInitializer::InitializeAudio() { AudioPlayer::Initialize(AUDIO_FILES_PATH, AUDIO_SOURCE_COUNT); }

}  // namespace toytrain::audio
