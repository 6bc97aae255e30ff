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

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        scrollContentHeight: picture.height + dialog.unit * root.screen.scrollContentHeight(content.implicitHeight / dialog.unit)

        Image {
            id: picture

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, dialog.unit * 560)
            height: picture.width * 520 / 900
            source: Theme.picture("screens/permissions")
            sourceSize.width: picture.width
            sourceSize.height: picture.height
        }

        BodyText {
            id: content

            objectName: "content"
            y: picture.height
            metrics: root.metrics
            text: root.screen.content
        }
    }
}
