pragma ComponentBehavior: Bound

import QtQuick
import ToyTrain

// The speed read-out: two big digits on a dark display, the up arrow lit green going forward,
// the down arrow lit orange going backward.
Column {
    id: root

    required property SpeedDisplay display
    required property DisplayMetrics metrics
    readonly property real arrowSize: root.width * 0.42

    spacing: Theme.mm(root.metrics, 1)

    component Arrow: Rectangle {
        id: arrow

        property bool lit: false
        property color litColour: Theme.grass
        property real turn: 90

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.arrowSize
        height: root.arrowSize
        radius: width / 2
        color: arrow.lit ? arrow.litColour : Theme.unlit
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 8)
        opacity: arrow.lit ? 1 : 0.45

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            rotation: arrow.turn
            source: Theme.picture("icons/back")
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    Arrow {
        objectName: "arrowUp"
        lit: root.display.arrowUp
        turn: 90
    }

    Rectangle {
        id: screen

        width: root.width
        height: root.width * 0.62
        radius: Theme.mm(root.metrics, Theme.cornerMm)
        color: Theme.ink
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 8)

        Row {
            anchors.centerIn: parent

            Repeater {
                model: [root.display.tensDigit, root.display.onesDigit]

                delegate: Text {
                    required property int modelData
                    required property int index

                    objectName: index === 0 ? "tensDigit" : "onesDigit"
                    width: screen.width * 0.4
                    text: modelData
                    textFormat: Text.PlainText
                    color: Theme.sun
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: screen.height * 0.8
                }
            }
        }
    }

    Arrow {
        objectName: "arrowDown"
        lit: root.display.arrowDown
        litColour: Theme.orange
        turn: -90
    }
}
