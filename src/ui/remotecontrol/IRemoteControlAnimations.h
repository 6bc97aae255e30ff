#pragma once

namespace toytrain::remotecontrol {

/// The play screen's transitions that show and hide the remote control (sound and animation).
class IRemoteControlAnimations {
public:
    virtual ~IRemoteControlAnimations() = default;

    virtual void ShowRemoteControl() = 0;
    virtual void HideRemoteControl() = 0;
};

}  // namespace toytrain::remotecontrol
