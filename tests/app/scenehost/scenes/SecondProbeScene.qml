import QtQuick
import ToyTrain

Item {
    id: root

    required property QtObject probe
    required property DisplayMetrics metrics

    objectName: "look"

    Component.onCompleted: root.probe.look = root
}
