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

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            text: root.screen.headline
            cornerButton: root.screen.homeButton
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            confirmIcon: "retry"
        }

        DialogBody {
            id: body

            metrics: root.metrics
            picture: "icons/bluetooth"
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(content.implicitHeight / dialog.unit)

            BodyText {
                id: content

                objectName: "content"
                metrics: root.metrics
                fitHeight: body.bodyHeight
                text: root.screen.content
            }
        }
    }
}
