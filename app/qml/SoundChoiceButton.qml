import QtQuick
import ToyTrain

// One sound button: the picture of its sound on a disc of its colour, both as its C++ button gives
// them, at the size it gives in layout units, with a sunny ring and a tick while it is the chosen
// one. While it takes no taps (a take being recorded or sent) the disc and the ring are grey and
// the tick is gone, so that nothing of it shines beside the take's card. A tap goes to the button.
Item {
    id: root

    required property SoundSkinButton button
    required property DisplayMetrics metrics
    // Window pixels per layout unit.
    required property real unit
    readonly property bool pressed: area.pressed

    width: root.button.size * root.unit
    height: root.width
    visible: root.button.visible
    enabled: root.button.enabled
    scale: root.pressed ? 0.94 : 1

    Behavior on scale {
        NumberAnimation {
            duration: Theme.tapMs
        }
    }

    Behavior on width {
        NumberAnimation {
            duration: Theme.tapMs
        }
    }

    Rectangle {
        id: ring

        objectName: "ring"
        anchors.fill: parent
        radius: width / 2
        color: root.enabled ? Theme.sun : Theme.grey
        border.color: Theme.ink
        border.width: root.width * 0.04
        visible: root.button.selected
    }

    Rectangle {
        id: face

        objectName: "face"
        anchors.fill: parent
        anchors.margins: root.button.selected ? root.width * 0.1 : 0
        radius: width / 2
        color: root.enabled ? root.button.colour : Theme.grey
        border.color: Theme.ink
        border.width: root.width * 0.04

        Rectangle {
            // The artwork's highlight, at the upper left.
            x: face.width * 0.2
            y: face.height * 0.14
            width: face.width * 0.22
            height: face.height * 0.1
            radius: height / 2
            rotation: -35
            color: Theme.surface
            opacity: 0.6
        }

        Image {
            id: soundPicture

            objectName: "soundPicture"
            anchors.centerIn: parent
            width: face.width * 0.7
            height: width
            visible: root.button.picture !== ""
            source: root.button.picture === "" ? "" : Theme.picture(root.button.picture)
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    Image {
        id: tick

        objectName: "tick"
        anchors.right: parent.right
        anchors.top: parent.top
        width: root.width * 0.38
        height: width
        visible: root.button.selected && root.enabled
        source: Theme.picture("icons/confirm")
        sourceSize.width: width
        sourceSize.height: height
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.button.tap()
    }
}
