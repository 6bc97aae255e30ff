#pragma once

#include <string>

#include <QObject>
#include <QString>

#include "engine/Component.h"
#include "ui/remotecontrol/IRemoteControlAnimations.h"

namespace toytrain::screens {

/// Plays the play screen's view transitions: the zoom between the sound skins and the sound
/// expert view, and the remote control (with the home button beside it) coming in and going
/// out. Each transition plays its sound once and sets off a named trigger on its animators; the
/// view runs the matching transition for the trigger an animator shows.
class InGameAnimationController : public QObject, public engine::Component, public remotecontrol::IRemoteControlAnimations {
    Q_OBJECT
    /// The trigger last set off on each animator; empty before the first.
    Q_PROPERTY(QString expertModeAnimation READ expertModeAnimation NOTIFY animationsChanged)
    Q_PROPERTY(QString remoteControlAnimation READ remoteControlAnimation NOTIFY animationsChanged)
    Q_PROPERTY(QString homeButtonAnimation READ homeButtonAnimation NOTIFY animationsChanged)

public:
    /// The trigger and sound names, set up with the scene.
    struct Setup {
        std::string zoomToExpertAnimationTrigger;
        std::string zoomToSoundSkinsAnimationTrigger;
        std::string zoomToExpertAudioClipName;
        std::string zoomToSoundSkinAudioClipName;
        std::string showRemoteControlAnimationTrigger;
        std::string hideRemoteControlAnimationTrigger;
        std::string showRemoteControlAudioClipName;
        std::string hideRemoteControlAudioClipName;
    };

    explicit InGameAnimationController(Setup setup) : _setup(std::move(setup)) {}

    void ZoomToExpert();
    void ZoomToSoundSkins();
    void ShowRemoteControl() override;
    void HideRemoteControl() override;

    QString expertModeAnimation() const { return _expertModeAnimation; }
    QString remoteControlAnimation() const { return _remoteControlAnimation; }
    QString homeButtonAnimation() const { return _homeButtonAnimation; }

signals:
    void animationsChanged();

private:
    static void Play(const std::string& clipName);

    const Setup _setup;
    QString _expertModeAnimation;
    QString _remoteControlAnimation;
    QString _homeButtonAnimation;
};

}  // namespace toytrain::screens
