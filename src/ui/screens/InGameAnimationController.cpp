/*
 * Each transition plays its clip, stores its trigger name in the property of the animator
 * concerned, and then emits one signal shared by the three properties, so a listener that reads
 * them on the signal finds the new name.
 */
#include "ui/screens/InGameAnimationController.h"

#include "audio/AudioPlayer.h"

namespace toytrain::screens {

void InGameAnimationController::Play(const std::string& clipName)
{
    audio::AudioPlayer::PlaySound(clipName, false, 0.0f, 1.0f, 1.0f);
}

void InGameAnimationController::ZoomToExpert()
{
    Play(_setup.zoomToExpertAudioClipName);
    _expertModeAnimation = QString::fromStdString(_setup.zoomToExpertAnimationTrigger);
    emit animationsChanged();
}

void InGameAnimationController::ZoomToSoundSkins()
{
    Play(_setup.zoomToSoundSkinAudioClipName);
    _expertModeAnimation = QString::fromStdString(_setup.zoomToSoundSkinsAnimationTrigger);
    emit animationsChanged();
}

void InGameAnimationController::ShowRemoteControl()
{
    Play(_setup.showRemoteControlAudioClipName);
    // Both animators get the same trigger, so the home button moves with the remote control; the
    // expert mode trigger keeps its last value.
    _remoteControlAnimation = _homeButtonAnimation = QString::fromStdString(_setup.showRemoteControlAnimationTrigger);
    emit animationsChanged();
}

void InGameAnimationController::HideRemoteControl()
{
    Play(_setup.hideRemoteControlAudioClipName);
    _remoteControlAnimation = _homeButtonAnimation = QString::fromStdString(_setup.hideRemoteControlAnimationTrigger);
    emit animationsChanged();
}

}  // namespace toytrain::screens
