import QtQuick
import ToyTrain

// Why the app asks for Bluetooth and the microphone, with the picture of both; the tick asks.
Item {
    id: root

    required property Overlay overlay
    required property PermissionsScreen screen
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
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            picture: "screens/permissions"
            pictureAspect: 900 / 520
            text: root.screen.content
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(body.textHeight / dialog.unit)
        }
    }
}
