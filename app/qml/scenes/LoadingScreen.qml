import QtQuick
import ToyTrain

// While the app connects: the engine rolls along its track, the lamp blinks until the link is up.
Rectangle {
    id: root

    required property ConnectionStatusLed lamp
    required property DisplayMetrics metrics

    color: Theme.sky

    Image {
        id: train

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.height * 0.12
        width: Math.min(root.width * 0.8, train.height * 900 / 380)
        height: root.height * 0.45
        fillMode: Image.PreserveAspectFit
        source: Theme.picture("screens/loading")
        sourceSize.width: train.width
        sourceSize.height: train.height

        SequentialAnimation on anchors.horizontalCenterOffset {
            loops: Animation.Infinite

            NumberAnimation {
                from: -root.width * 0.03
                to: root.width * 0.03
                duration: 900
                easing.type: Easing.InOutSine
            }

            NumberAnimation {
                from: root.width * 0.03
                to: -root.width * 0.03
                duration: 900
                easing.type: Easing.InOutSine
            }
        }
    }

    StatusLamp {
        id: lamp

        objectName: "lamp"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: train.bottom
        anchors.topMargin: Theme.mm(root.metrics, Theme.marginMm)
        metrics: root.metrics
        colour: root.lamp.colour
        width: Math.min(Theme.mm(root.metrics, 18), root.height - train.y - train.height - 2 * Theme.mm(root.metrics, Theme.marginMm))
    }
}
