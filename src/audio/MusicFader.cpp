/*
 * Lowers the shared music volume by a fixed step per frame, beginning one frame after Start, and
 * stops the music once it reaches zero or less.
 */
#include "audio/MusicFader.h"

#include "audio/AudioPlayer.h"

namespace toytrain::audio {

void MusicFader::Start()
{
    _fadeTask.Stop();
    _volume = AudioPlayer::VolumeMusic();
    _fadeTask = StartTask(Fade());
}

engine::Task MusicFader::Fade()
{
    co_await engine::NextFrame{};
    while (true) {
        _volume -= _fadeSpeed;
        AudioPlayer::SetVolumeMusic(_volume);
        if (_volume <= 0.0f) break;
        co_await engine::NextFrame{};
    }
    AudioPlayer::StopMusic();
}

}  // namespace toytrain::audio
