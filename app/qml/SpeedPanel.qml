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

    // The lever along the panel's left, as tall as the panel on a phone and a comfortable reach
    // on a tablet, upright in the middle.
    SpeedLever {
        id: lever

        objectName: "lever"
        x: root.margin / 2
        y: (root.height - lever.height) / 2
        width: Theme.mm(root.metrics, root.metrics.isTablet ? 22 : Theme.childTargetMm + 2)
        height: Math.max(0, Math.min(root.height - 2 * root.margin, Theme.mm(root.metrics, 120)))
        lever: root.lever
        metrics: root.metrics
        busy: root.panel.trainBusy
    }

    // Beside the lever, in the middle of the room below the header's buttons at the top right.
    SpeedReadout {
        id: readout

        x: lever.x + lever.width + (root.width - lever.x - lever.width - readout.width) / 2
        y: root.topRoom + Math.max(0, (root.height - root.topRoom - root.margin - readout.height) / 2)
        width: Math.min(Theme.mm(root.metrics, root.metrics.isTablet ? 40 : 22), root.width - lever.x - lever.width - 2 * root.margin,
                        (root.height - root.topRoom - root.margin) / readout.aspect)
        display: root.display
        metrics: root.metrics
    }
}
