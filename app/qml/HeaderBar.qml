import QtQuick
import ToyTrain

// The play screen's header at the top right: the connection lamp, set apart on the left, then the
// mode toggle (sound skins or sound expert) and the remote control's toggle, which shows its
// pressed face while open.
Row {
    id: root

    required property Header header
    required property ConnectionStatusLed lamp
    required property InGameScreenRemoteControl remoteControl
    required property DisplayMetrics metrics
    // Only the lamp and the remote control's toggle, over the open remote control.
    property bool compact: false

    spacing: Theme.mm(root.metrics, Theme.marginMm)

    // An indicator, smaller than the buttons and twice their gap away from them.
    Item {
        width: lamp.width + root.spacing
        height: lamp.height
        anchors.verticalCenter: parent.verticalCenter

        StatusLamp {
            id: lamp

            objectName: "lamp"
            metrics: root.metrics
            width: Theme.mm(root.metrics, 12)
            colour: root.lamp.colour
        }
    }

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
