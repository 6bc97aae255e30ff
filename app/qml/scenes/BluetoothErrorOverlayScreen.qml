import QtQuick
import ToyTrain

// No link over Bluetooth: what to check, "try again" (the round arrow) and the way home.
Item {
    id: root

    required property Overlay overlay
    required property BluetoothConnectionErrorOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        picture: "icons/bluetooth"
        confirmIcon: "retry"
        cornerButton: root.screen.homeButton
        scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(content.implicitHeight / dialog.unit)


        BodyText {
            id: content

            objectName: "content"
            metrics: root.metrics
            fitHeight: dialog.bodyHeight
            text: root.screen.content
        }
    }
}
