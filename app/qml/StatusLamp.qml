import QtQuick
import ToyTrain

// The connection lamp: white, green or red as named.
Image {
    id: root

    required property DisplayMetrics metrics
    // "white", "green" or "red".
    property string colour: "red"

    width: Theme.mm(root.metrics, 14)
    height: root.width
    source: Theme.picture("lamp/lamp_" + root.colour)
    sourceSize.width: root.width
    sourceSize.height: root.height
}
