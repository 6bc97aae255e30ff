import QtQuick
import ToyTrain

// Targets of known sizes in millimetres, and things that are not targets.
Item {
    id: root

    required property QtObject probe
    required property DisplayMetrics metrics

    Rectangle {
        objectName: "tapButton"
        width: 20 * root.metrics.pixelsPerMm
        height: 12 * root.metrics.pixelsPerMm
        TapHandler { onTapped: root.probe.tap() }
    }
    Rectangle {
        objectName: "holdButton"
        x: 30 * root.metrics.pixelsPerMm
        width: 9 * root.metrics.pixelsPerMm
        height: 7 * root.metrics.pixelsPerMm
        MouseArea {
            anchors.fill: parent
            onPressed: root.probe.press()
            onReleased: root.probe.release()
        }
    }
    Rectangle {
        objectName: "warningButton"
        x: 50 * root.metrics.pixelsPerMm
        width: 10 * root.metrics.pixelsPerMm
        height: 10 * root.metrics.pixelsPerMm
        TapHandler {
            onTapped: {
                const nothing = null;
                nothing.width = 3;
            }
        }
    }
    Rectangle {
        objectName: "disabledButton"
        y: 20 * root.metrics.pixelsPerMm
        width: 2 * root.metrics.pixelsPerMm
        height: 2 * root.metrics.pixelsPerMm
        enabled: false
        TapHandler { onTapped: root.probe.tap() }
    }
    Rectangle {
        objectName: "hiddenButton"
        y: 30 * root.metrics.pixelsPerMm
        width: 1 * root.metrics.pixelsPerMm
        height: 1 * root.metrics.pixelsPerMm
        visible: false
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        objectName: "decoration"
        y: 40 * root.metrics.pixelsPerMm
        width: 1 * root.metrics.pixelsPerMm
        height: 1 * root.metrics.pixelsPerMm
    }
}
