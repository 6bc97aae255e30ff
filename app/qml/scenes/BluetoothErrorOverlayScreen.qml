import QtQuick
import ToyTrain

// No link over Bluetooth: what to check, the way home and "try again" (the round arrow).
Item {
    id: root

    required property Overlay overlay
    required property BluetoothConnectionErrorOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            text: root.screen.headline
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            homeButton: root.screen.homeButton
            confirmIcon: "retry"
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            picture: "icons/bluetooth"
            text: root.screen.content
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(body.textHeight / dialog.unit)
        }
    }
}
