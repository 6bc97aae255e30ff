import QtQuick
import ToyTrain

// The button that brings back the child's recording for the chosen toy: the microphone on a sunny
// button, with a tick. Shown by its C++ button only while the toy has a recording; a tap goes to it.
PictureButton {
    id: root

    icon: "microphone"
    sizeMm: Theme.buttonMm

    Image {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: root.width * 0.42
        height: width
        source: Theme.picture("icons/confirm")
        sourceSize.width: width
        sourceSize.height: height
    }
}
