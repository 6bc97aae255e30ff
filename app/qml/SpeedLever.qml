pragma ComponentBehavior: Bound

import QtQuick
import ToyTrain

// The speed lever: a slot with the nine positions and the knob on it. A tap on a position, or a
// drag anywhere on the lever, goes to the C++ lever in this item's coordinates; the knob stands
// where the lever puts it. Without a train it is dimmed; while the train is busy playing a new
// sound, the slot turns violet and the knob carries the breathing sound badge.
Item {
    id: root

    required property Lever lever
    required property DisplayMetrics metrics
    property bool busy: false
    readonly property real line: Theme.units(root.metrics, 8)

    opacity: root.lever.inputBlocked ? 0.5 : 1

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.fadeMs
        }
    }

    Binding {
        target: root.lever
        property: "frameSize"
        value: Qt.size(root.width, root.height)
    }

    Binding {
        target: root.lever
        property: "dragThreshold"
        value: root.metrics.dragDistance
    }

    Rectangle {
        id: slot

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width * 0.3
        height: root.height
        radius: slot.width / 2
        color: root.busy ? Theme.violet : Theme.ink
        border.color: Theme.ink
        border.width: root.line

        Behavior on color {
            ColorAnimation {
                duration: Theme.fadeMs
            }
        }
    }

    // A mark beside each position: forward ones green, neutral sun, backward ones orange.
    Repeater {
        id: marks

        model: root.lever.stateRects

        delegate: Rectangle {
            required property rect modelData
            required property int index

            x: root.width * 0.08
            y: modelData.y + modelData.height / 2 - height / 2
            width: root.width * 0.84
            height: index === root.lever.neutralState ? root.line * 3 : root.line * 1.6
            radius: height / 2
            color: index < root.lever.neutralState ? Theme.grass : index === root.lever.neutralState ? Theme.sun : Theme.orange
            border.color: Theme.ink
            border.width: root.line / 2
        }
    }

    Repeater {
        id: positions

        model: root.lever.stateRects

        delegate: MouseArea {
            id: leverPosition

            required property rect modelData
            required property int index

            objectName: "leverPosition" + index
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            preventStealing: true

            onPressed: (mouse) => {
                const at = leverPosition.mapToItem(root, mouse.x, mouse.y);
                root.lever.pressPosition(leverPosition.index, at.x, at.y);
            }
            onPositionChanged: (mouse) => {
                const at = leverPosition.mapToItem(root, mouse.x, mouse.y);
                root.lever.movePointer(at.x, at.y);
            }
            onReleased: root.lever.releasePointer()
            onCanceled: root.lever.cancelPointer()
        }
    }

    Rectangle {
        id: leverKnob

        objectName: "leverKnob"
        x: root.lever.handlePosition.x - leverKnob.width / 2
        y: root.lever.handlePosition.y - leverKnob.height / 2
        width: root.width
        height: Math.min(root.width * 0.75, root.height / 5)
        radius: leverKnob.height / 2
        color: Theme.red
        border.color: Theme.ink
        border.width: root.line

        // The shine at the upper left.
        Rectangle {
            x: leverKnob.width * 0.18
            y: leverKnob.height * 0.2
            width: leverKnob.width * 0.3
            height: leverKnob.height * 0.18
            radius: height / 2
            color: "#ccffffff"
        }

        BusyBadge {
            objectName: "leverBusy"
            anchors.centerIn: parent
            width: leverKnob.height * 0.9
            height: width
            shown: root.busy
        }
    }
}
