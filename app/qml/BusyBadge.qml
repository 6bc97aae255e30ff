import QtQuick
import ToyTrain

// The train is busy playing its new sound: a violet badge with the loudspeaker that breathes
// gently while it shows and fades in and out.
Item {
    id: root

    property bool shown: false

    opacity: root.shown ? 1 : 0
    visible: root.opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.fadeMs
        }
    }

    Rectangle {
        id: badge

        anchors.fill: parent
        radius: width / 2
        color: Theme.violet
        border.color: Theme.ink
        border.width: Math.max(1, root.width * 12 / 256)

        SequentialAnimation on scale {
            running: root.visible
            loops: Animation.Infinite

            NumberAnimation {
                from: 0.92
                to: 1.08
                duration: Theme.breatheMs
                easing.type: Easing.InOutSine
            }

            NumberAnimation {
                from: 1.08
                to: 0.92
                duration: Theme.breatheMs
                easing.type: Easing.InOutSine
            }
        }

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            source: Theme.picture("icons/sound")
            sourceSize.width: width
            sourceSize.height: height
        }
    }
}
