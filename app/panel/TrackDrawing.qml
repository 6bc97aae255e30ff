import QtQuick
import ToyTrain
import ToyTrain.Panel

// The simulated engine's loop of track seen from above: the tags along it (accessories in
// orange, track tags in blue, their names outside the loop in two staggered rows), the engine
// with its lamp, and in the middle what it does: motion, light, last accessory, program step,
// sound and its latest events.
Item {
    id: root

    required property TrackView view
    readonly property real rail: 12

    // Room round the loop for the tags' names.
    Item {
        id: loop

        anchors.fill: parent
        anchors.leftMargin: 120
        anchors.rightMargin: 120
        anchors.topMargin: 44
        anchors.bottomMargin: 44

        // The rails.
        Rectangle {
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: "transparent"
            border.width: root.rail
            border.color: Theme.grey

            Rectangle {
                anchors.fill: parent
                anchors.margins: root.rail / 2 - 1
                radius: Math.min(width, height) / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.ink
                opacity: 0.35
            }
        }
    }

    Repeater {
        model: root.view.tags

        // The 6.4 linter takes a delegate with required properties as cut off from this file's ids
        // (it cannot be told yet that they stay reachable, as they do at run time).
        // qmllint disable unqualified
        delegate: Item {
            id: tag

            required property var modelData
            required property int index
            readonly property var point: root.view.pointAt(tag.modelData.fraction,
                                                           Qt.rect(loop.x, loop.y, loop.width, loop.height))
            // Outwards from the loop, every other name a row further out.
            readonly property real distance: tag.index % 2 === 0 ? 14 : 30
            readonly property real normalX: -Math.sin(tag.point.angle * Math.PI / 180)
            readonly property real normalY: Math.cos(tag.point.angle * Math.PI / 180)

            Rectangle {
                x: tag.point.x - width / 2
                y: tag.point.y - height / 2
                width: 14
                height: 14
                radius: tag.modelData.accessory ? 7 : 2
                color: tag.modelData.accessory ? Theme.orange : Theme.blue
                border.color: Theme.ink
                border.width: 2
            }

            // Its near side towards the loop.
            Text {
                x: tag.point.x + tag.normalX * tag.distance - width / 2 + tag.normalX * width / 2
                y: tag.point.y + tag.normalY * tag.distance - height / 2 + tag.normalY * height / 2
                text: tag.modelData.name
                font.pixelSize: 11
                color: Theme.text
            }
        }
        // qmllint enable unqualified
    }

    // The engine, its nose the way it goes, its lamp at the front.
    Item {
        id: engine

        readonly property var point: root.view.pointAt(root.view.engineFraction,
                                                       Qt.rect(loop.x, loop.y, loop.width, loop.height))

        visible: root.view.onTrack
        x: engine.point.x
        y: engine.point.y
        rotation: engine.point.angle + (root.view.forward ? 0 : 180)

        Rectangle {
            anchors.centerIn: parent
            width: 34
            height: 18
            radius: 5
            color: Theme.blue
            border.color: Theme.ink
            border.width: 2
        }

        Rectangle {
            x: 10
            y: -7
            width: 14
            height: 14
            radius: 7
            color: root.view.lightColour === "" ? Theme.unlit : root.view.lightColour
            opacity: root.view.lightColour === "" ? 1 : 0.4 + 0.6 * root.view.lightBrightness
            border.color: Theme.ink
            border.width: 2
        }
    }

    // Inside the loop, clear of its bends.
    Column {
        anchors.centerIn: loop
        width: loop.width - loop.height * 0.6
        spacing: 2

        Repeater {
            model: root.view.lines

            delegate: Text {
                required property string modelData

                width: parent?.width ?? 0
                text: modelData
                font.pixelSize: 12
                wrapMode: Text.Wrap
                color: Theme.text
            }
        }

        Repeater {
            model: root.view.events

            delegate: Text {
                required property string modelData

                width: parent?.width ?? 0
                text: modelData
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 10
                elide: Text.ElideRight
                color: Theme.unlit
            }
        }
    }
}
