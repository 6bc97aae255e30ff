#pragma once

#include <QObject>

#include "common/InputBoundary.h"
#include "engine/Component.h"

namespace toytrain::remotecontrol {

class SpeedControlView;

/// The play screen's toggle that shows and hides the remote control through the screen's
/// transitions. Hiding it returns the lever to neutral, which tells the engine to stop.
class InGameScreenRemoteControl : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(bool isShown READ isShown WRITE setIsShown NOTIFY isShownChanged)
    /// The toggle button's look: opened while the remote control is shown, closed while hidden.
    Q_PROPERTY(bool toggleButtonOpened READ toggleButtonOpened NOTIFY toggleButtonChanged)

public:
    explicit InGameScreenRemoteControl(SpeedControlView* speedControlView) : _speedControlView(speedControlView) {}

    void Start() override;
    void OnEnable() override;

    bool isShown() const { return _isShown; }
    void setIsShown(bool isShown);
    void OnRemoteControlToggleButtonClicked();
    /// Brings the toggle button to the look of `isShown`.
    void UpdateRemoteControlToggleButton();

    bool toggleButtonOpened() const { return _toggleButtonOpened; }

    /// The toggle button.
    Q_INVOKABLE void toggle() { common::RunInputHandler([this] { OnRemoteControlToggleButtonClicked(); }); }

signals:
    void isShownChanged();
    void toggleButtonChanged();

private:
    SpeedControlView* _speedControlView;
    bool _isShown = false;
    bool _toggleButtonOpened = false;
};

}  // namespace toytrain::remotecontrol
