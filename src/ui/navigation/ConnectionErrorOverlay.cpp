#include "ui/navigation/ConnectionErrorOverlay.h"

#include "audio/AudioInitializer.h"
#include "audio/AudioPlayer.h"
#include "engine/Input.h"

namespace toytrain::navigation {

void ConnectionErrorOverlay::Update()
{
    if (engine::Input::BackKeyDown()) CancelClicked();
}

void ConnectionErrorOverlay::ConfirmClicked()
{
    audio::AudioPlayer::PlaySound(audio::AudioInitializer::BUTTON_TAP_AUDIO_CLIP_NAME);
    InvokeConfirm();
}

void ConnectionErrorOverlay::CancelClicked()
{
    audio::AudioPlayer::PlaySound(audio::AudioInitializer::BUTTON_TAP_AUDIO_CLIP_NAME);
    InvokeCancel();
    _navigator->LoadScene(Scene::MainMenu);
}

}  // namespace toytrain::navigation
