/*
 * Plays the button tap clip through the audio player with the same settings each time.
 */
#include "ui/navigation/TapSound.h"

#include "audio/AudioInitializer.h"
#include "audio/AudioPlayer.h"

namespace toytrain::navigation {

void PlayTapSound() { audio::AudioPlayer::PlaySound(audio::AudioInitializer::BUTTON_TAP_AUDIO_CLIP_NAME, false, 0.0f, 1.0f, 1.0f); }

}  // namespace toytrain::navigation
