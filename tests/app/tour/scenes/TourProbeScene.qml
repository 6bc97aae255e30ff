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

        // Moves for ever: a look, which no step waits for.
        SequentialAnimation on x {
            loops: Animation.Infinite

            NumberAnimation {
                to: 5 * root.metrics.pixelsPerMm
                duration: 300
            }

            NumberAnimation {
                to: 0
                duration: 300
            }
        }
    }
    Rectangle {
        objectName: "growButton"
        x: 70 * root.metrics.pixelsPerMm
        width: 10 * root.metrics.pixelsPerMm
        height: 10 * root.metrics.pixelsPerMm
        TapHandler { onTapped: root.probe.grow() }
    }
    Rectangle {
        objectName: "stretchButton"
        x: 85 * root.metrics.pixelsPerMm
        width: 10 * root.metrics.pixelsPerMm
        height: 10 * root.metrics.pixelsPerMm
        TapHandler { onTapped: root.probe.stretch() }
    }
    // Grows as a dialog does when it opens, to 6 mm.
    Rectangle {
        objectName: "growingTarget"
        x: 70 * root.metrics.pixelsPerMm
        y: 20 * root.metrics.pixelsPerMm
        width: 6 * root.metrics.pixelsPerMm
        height: 6 * root.metrics.pixelsPerMm
        visible: root.probe.grown
        scale: root.probe.grown ? 1 : 0.5
        TapHandler {}

        Behavior on scale {
            NumberAnimation {
                duration: root.probe.growMs
            }
        }
    }
    // Stretched by the engine, to 6 mm.
    Rectangle {
        objectName: "stretchingTarget"
        x: 85 * root.metrics.pixelsPerMm
        y: 20 * root.metrics.pixelsPerMm
        width: (3 + 3 * root.probe.stretched) * root.metrics.pixelsPerMm
        height: 10 * root.metrics.pixelsPerMm
        visible: root.probe.stretching
        TapHandler {}
    }
    // A label cut by its box: a look fault.
    Item {
        objectName: "narrowBox"
        y: 50 * root.metrics.pixelsPerMm
        width: 5 * root.metrics.pixelsPerMm
        height: 3 * root.metrics.pixelsPerMm
        clip: true

        Text {
            objectName: "clippedLabel"
            text: "A label too long for its box"
            font.pixelSize: 3 * root.metrics.pixelsPerMm
        }
    }
}
