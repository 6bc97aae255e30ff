pragma ComponentBehavior: Bound

import QtQuick
import ToyTrain

// The speed read-out: one dark display with two big digits, the arrow above them lit green going
// forward, the arrow below lit orange going backward, both dark otherwise. The arrows are drawn
// on the display, flat and rimless, so that nothing of it looks like a button.
Rectangle {
    id: root

    required property SpeedDisplay display
    required property DisplayMetrics metrics
    // The display's height for its width.
    readonly property real aspect: 1.3
    readonly property real band: root.width * 0.3

    height: root.width * root.aspect
    radius: Theme.mm(root.metrics, Theme.cornerMm)
    color: Theme.ink

    // A flat triangle pointing up, or down when turned.
    component Arrow: Item {
        id: arrow

        property bool lit: false
        property color litColour: Theme.grass
        property bool down: false

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width * 0.4
        height: arrow.width / 2
        rotation: arrow.down ? 180 : 0
        clip: true

        // A square on its corner, its upper half showing.
        Rectangle {
            x: (arrow.width - width) / 2
            y: arrow.height - height / 2
            width: arrow.width / Math.SQRT2
            height: width
            rotation: 45
            radius: width * 0.12
            color: arrow.lit ? arrow.litColour : Theme.unlit

            Behavior on color {
                ColorAnimation {
                    duration: Theme.tapMs
                }
            }
        }
    }

    Arrow {
        objectName: "arrowUp"
        y: (root.band - height) / 2 + root.band * 0.1
        lit: root.display.arrowUp
    }

    Row {
        anchors.centerIn: parent

        Repeater {
            model: [root.display.tensDigit, root.display.onesDigit]

            delegate: Text {
                required property int modelData
                required property int index

                objectName: index === 0 ? "tensDigit" : "onesDigit"
                width: root.width * 0.4
                text: modelData
                textFormat: Text.PlainText
                color: Theme.sun
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: root.width * 0.5
            }
        }
    }

    Arrow {
        objectName: "arrowDown"
        y: root.height - root.band + (root.band - height) / 2 - root.band * 0.1
        lit: root.display.arrowDown
        litColour: Theme.orange
        down: true
    }
}
