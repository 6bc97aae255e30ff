import QtQuick
import ToyTrain

// The remote control's sliding panel at the right edge: the speed read-out beside the lever. It
// stands where the C++ panel puts it and takes input only when that allows.
Item {
    id: root

    required property SpeedControlView panel
    required property Lever lever
    required property SpeedDisplay display
    required property DisplayMetrics metrics
    // The height of the header's buttons above the panel, and their margins.
    property real topRoom: 0
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)

    x: Theme.units(root.metrics, root.panel.panelX)
    visible: root.panel.active
    enabled: root.panel.interactable

    Rectangle {
        id: card

        anchors.fill: parent
        anchors.topMargin: -radius
        anchors.bottomMargin: -radius
        anchors.rightMargin: -radius
        radius: Theme.mm(root.metrics, Theme.cornerMm * 3)
        color: Theme.sky
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 10)
    }

    // Taps on the panel stay on it.
    MouseArea {
        anchors.fill: parent
    }

    SpeedLever {
        id: lever

        objectName: "lever"
        x: root.margin / 2
        y: root.margin
        width: Theme.mm(root.metrics, Theme.childTargetMm + 2)
        height: Math.max(0, root.height - 2 * root.margin)
        lever: root.lever
        metrics: root.metrics
        busy: root.panel.trainBusy
    }

    // Beside the lever, below the header's buttons at the top right.
    SpeedReadout {
        id: readout

        x: lever.x + lever.width + (root.width - lever.x - lever.width - readout.width) / 2
        anchors.top: parent.top
        anchors.topMargin: root.topRoom
        width: Math.min(Theme.mm(root.metrics, 22), root.width - lever.x - lever.width - 2 * root.margin,
                        (root.height - root.topRoom - root.margin - 2 * readout.spacing) / (0.62 + 0.84))
        display: root.display
        metrics: root.metrics
    }
}
