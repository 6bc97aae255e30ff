import QtQuick
import ToyTrain

// A picture of the artwork in a dialog's body, centred, at most as wide as the body.
Image {
    id: root

    required property DisplayMetrics metrics
    // The picture's name ("icons/bluetooth") and its width over its height.
    property string name: ""
    property real aspect: 1
    property real heightMm: 22

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    height: Math.min(Theme.mm(root.metrics, root.heightMm), (parent ? parent.width : 0) / root.aspect)
    width: root.height * root.aspect
    source: root.name === "" ? "" : Theme.picture(root.name)
    sourceSize.width: root.width
    sourceSize.height: root.height
}
