pragma ComponentBehavior: Bound

import QtQuick
import ToyTrain

// The engine's light: the engine with its lamp shining in the chosen colour (grey while off),
// the on/off switch beside it, and a big round button per colour. While the train is busy
// playing a new sound, the breathing sound badge sits on the engine.
Column {
    id: root

    required property LightControlPanel panel
    required property DisplayMetrics metrics
    property bool trainBusy: false
    // Bigger on a tablet: five colours a row.
    readonly property real buttonSizeMm: root.metrics.isTablet ? 19 : Theme.childTargetMm
    readonly property real buttonSize: Theme.mm(root.metrics, root.buttonSizeMm)
    readonly property real gap: Theme.mm(root.metrics, root.metrics.isTablet ? 2.5 : 1.5)
    readonly property real line: Theme.units(root.metrics, 8)

    spacing: root.gap

    Row {
        id: top

        spacing: root.gap

        Item {
            id: engine

            width: root.width - lightToggleButton.width - root.gap
            height: lightToggleButton.height * 1.3

            // The lamp's glow behind the engine.
            Rectangle {
                id: lightGlow

                objectName: "lightGlow"
                anchors.centerIn: picture
                width: picture.width * 1.08
                height: picture.height * 1.08
                radius: height / 2
                color: root.panel.pictureLit ? Theme.lightColour(root.panel.pictureColor) : Theme.unlit
                opacity: root.panel.pictureLit ? 0.9 : 0.35
                border.color: Theme.ink
                border.width: root.line

                Behavior on color {
                    ColorAnimation {
                        duration: Theme.fadeMs
                    }
                }
            }

            Image {
                id: picture

                anchors.centerIn: parent
                height: parent.height * 0.86
                width: Math.min(parent.width * 0.9, picture.height * 400 / 300)
                fillMode: Image.PreserveAspectFit
                source: Theme.picture("screens/engine")
                sourceSize.width: picture.width
                sourceSize.height: picture.height
            }

            BusyBadge {
                objectName: "engineBusy"
                anchors.right: picture.right
                anchors.top: picture.top
                width: picture.height * 0.42
                height: width
                shown: root.trainBusy
            }
        }

        IconButton {
            id: lightToggleButton

            objectName: "lightToggleButton"
            anchors.verticalCenter: parent.verticalCenter
            metrics: root.metrics
            sizeMm: root.buttonSizeMm
            icon: "light"
            selected: root.panel.isOn

            onTapped: root.panel.toggleOnOff()
        }
    }

    Flow {
        id: colours

        width: root.width
        spacing: root.gap

        Repeater {
            model: root.panel.lightStates

            delegate: Rectangle {
                id: lightColour

                required property string modelData
                required property int index
                readonly property bool chosen: root.panel.isOn && root.panel.selectedColor === lightColour.modelData

                objectName: "lightColour" + lightColour.modelData
                width: root.buttonSize
                height: root.buttonSize
                radius: width / 2
                color: Theme.lightColour(lightColour.modelData)
                border.color: Theme.ink
                border.width: lightColour.chosen ? root.line * 2.5 : root.line
                scale: area.pressed ? 0.9 : 1

                Behavior on scale {
                    NumberAnimation {
                        duration: Theme.tapMs
                    }
                }

                // The shine at the upper left.
                Rectangle {
                    x: parent.width * 0.2
                    y: parent.height * 0.16
                    width: parent.width * 0.3
                    height: parent.height * 0.14
                    radius: height / 2
                    color: "#aaffffff"
                }

                MouseArea {
                    id: area

                    anchors.fill: parent
                    onClicked: root.panel.pressColor(lightColour.index)
                }
            }
        }
    }
}
