/*
 * Plays the error sound at once, or holds one for the resume.
 */
#include "ui/navigation/FailureSound.h"

#include <utility>

#include "audio/ErrorSoundPlayer.h"

namespace toytrain::navigation {

void FailureSound::Play() { audio::ErrorSoundPlayer::PlayErrorSound(); }

void FailureSound::PlayWhenSeen()
{
    if (_paused) {
        _heldUntilResume = true;
    } else {
        Play();
    }
}

void FailureSound::OnApplicationPause(bool paused)
{
    _paused = paused;
    // The exchange clears the hold while reading it, so later resumes stay silent.
    if (!paused && std::exchange(_heldUntilResume, false)) Play();
}

}  // namespace toytrain::navigation
