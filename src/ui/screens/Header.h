#pragma once

#include <string>

#include <QObject>
#include <QString>

#include "common/ConnectionState.h"
#include "common/Event.h"
#include "engine/Component.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/navigation/Button.h"
#include "ui/navigation/SelectableSpriteSwapButton.h"

namespace toytrain::navigation {
class TavoConnectivity;
}
namespace toytrain::remotecontrol {
class InGameScreenRemoteControl;
}

namespace toytrain::screens {

class InGameAnimationController;

/// The play screen's header bar: the connection lamp, the mode toggle between the sound skins
/// and the sound expert view (its button shows the selected look in the expert view), and the
/// remote control's toggle. Both toggles stop responding while a recording or an upload runs.
class Header : public QObject, public engine::Component {
    Q_OBJECT
    /// The mode toggle, selected in the sound expert view.
    Q_PROPERTY(toytrain::navigation::SelectableSpriteSwapButton* modeButton READ modeButton CONSTANT)
    /// Its look is the remote control's `toggleButtonOpened`.
    Q_PROPERTY(toytrain::navigation::Button* remoteControlToggleButton READ remoteControlToggleButton CONSTANT)
    Q_PROPERTY(toytrain::linkstatus::ConnectionStatusLed* connectionStatusLed READ connectionStatusLed CONSTANT)
    /// "SoundSkins" or "SoundExpert".
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)

public:
    enum class Mode { SoundSkins = 0, SoundExpert = 1 };

    Header(linkstatus::ConnectionStatusLed* connectionStatusLed, InGameAnimationController* animationController,
           remotecontrol::InGameScreenRemoteControl* remoteControl, std::string trainConnectedAudioClipName);

    /// Raised with the new mode after each toggle, for the views that change with it.
    common::Event<Mode> ModeChanged;

    /// Attaches to the one connectivity of the loaded scenes and shows the link. Without one it
    /// logs the error and returns false: the header then shows nothing of the link.
    bool Init();
    void OnDestroy() override;

    /// While a recording or an upload blocks the rest of the screen, neither toggle responds.
    void OnRecordingAndTransmissionActivityChanged(bool isBlockingOtherUi);
    void OnModeToggleButtonClicked();

    Mode CurrentMode() const { return _mode; }

    navigation::SelectableSpriteSwapButton* modeButton() { return &_modeButton; }
    navigation::Button* remoteControlToggleButton() { return &_remoteControlToggleButton; }
    linkstatus::ConnectionStatusLed* connectionStatusLed() const { return _connectionStatusLed; }
    QString mode() const;

signals:
    void modeChanged();

private:
    void UpdateModeUI();
    void OnRemoteControlToggleButtonClicked();
    void OnConnectionStateChanged(navigation::TavoConnectivity* sender, common::ConnectionState state);

    navigation::SelectableSpriteSwapButton _modeButton;
    navigation::Button _remoteControlToggleButton;
    linkstatus::ConnectionStatusLed* const _connectionStatusLed;
    InGameAnimationController* const _animationController;
    remotecontrol::InGameScreenRemoteControl* const _remoteControl;
    const std::string _trainConnectedAudioClipName;
    navigation::TavoConnectivity* _tavoConnectivity = nullptr;
    Mode _mode = Mode::SoundSkins;
};

}  // namespace toytrain::screens
