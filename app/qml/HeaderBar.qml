import QtQuick
import ToyTrain

// The play screen's header at the top right: the mode toggle (sound skins or sound expert), the
// connection lamp and the remote control's toggle, which shows its pressed face while open.
Row {
    id: root

    required property Header header
    required property ConnectionStatusLed lamp
    required property InGameScreenRemoteControl remoteControl
    required property DisplayMetrics metrics
    // Only the lamp and the remote control's toggle, over the open remote control.
    property bool compact: false
    // Where the remote control's toggle stands, in the header's parent.
    readonly property rect remoteControlRect: Qt.rect(root.x + remoteControlButton.x, root.y + remoteControlButton.y,
                                                      remoteControlButton.width, remoteControlButton.height)

    spacing: Theme.mm(root.metrics, Theme.marginMm)

    PictureButton {
        id: modeButton

        objectName: "modeButton"
        visible: root.header.modeButton.visible && !root.compact
        button: root.header.modeButton
        metrics: root.metrics
        sizeMm: Theme.buttonMm
        icon: root.header.modeButton.selected ? "sound_skins" : "sound_expert"
        selected: root.header.modeButton.selected
    }

    StatusLamp {
        id: lamp

        objectName: "lamp"
        anchors.verticalCenter: parent.verticalCenter
        metrics: root.metrics
        colour: root.lamp.colour
    }

    PictureButton {
        id: remoteControlButton

        objectName: "remoteControlButton"
        button: root.header.remoteControlToggleButton
        metrics: root.metrics
        sizeMm: Theme.buttonMm
        icon: "remote_control"
        selected: root.remoteControl.toggleButtonOpened
    }
}
