/*
 * Plays the error clip once through the shared sound pool, with default volume and pitch.
 */
#include "audio/ErrorSoundPlayer.h"

#include "audio/AudioPlayer.h"

namespace toytrain::audio {

void ErrorSoundPlayer::PlayErrorSound() { AudioPlayer::PlaySound(ERROR_AUDIO_CLIP_NAME); }

}  // namespace toytrain::audio
