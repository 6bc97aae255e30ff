#include "ui/navigation/Overlay.h"

#include "audio/AudioInitializer.h"
#include "audio/AudioPlayer.h"

namespace toytrain::navigation {

namespace {
void PlayTap() { audio::AudioPlayer::PlaySound(audio::AudioInitializer::BUTTON_TAP_AUDIO_CLIP_NAME, false, 0.0f, 1.0f, 1.0f); }
}  // namespace

void Overlay::Wake()
{
    _confirmButton.OnClick.Remove(this, &Overlay::OnConfirmClicked);
    _confirmButton.OnClick.Add(this, &Overlay::OnConfirmClicked);
    _cancelButton.OnClick.Remove(this, &Overlay::OnCancelClicked);
    _cancelButton.OnClick.Add(this, &Overlay::OnCancelClicked);
}

void Overlay::OnConfirmClicked()
{
    PlayTap();
    if (_confirmButtonCallback) _confirmButtonCallback();
}

void Overlay::OnCancelClicked()
{
    PlayTap();
    if (_cancelButtonCallback) _cancelButtonCallback();
}

}  // namespace toytrain::navigation
