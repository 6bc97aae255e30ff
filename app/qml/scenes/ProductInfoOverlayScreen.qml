import QtQuick
import ToyTrain

// Which toy train the app needs: the text, and below it the train at its station and depot.
Item {
    id: root

    required property Overlay overlay
    required property ProductInfoOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        scrollContentHeight: Math.max(picture.y + picture.height,
                                      dialog.unit * root.screen.scrollContentHeight(root.screen.imageY(content.implicitHeight / dialog.unit)))

        BodyText {
            id: content

            objectName: "content"
            metrics: root.metrics
            text: root.screen.content
        }

        Image {
            id: picture

            anchors.horizontalCenter: parent.horizontalCenter
            y: content.implicitHeight + dialog.margin
            width: Math.min(parent.width, dialog.unit * 620)
            height: picture.width * 460 / 1000
            source: Theme.picture("screens/product_info")
            sourceSize.width: picture.width
            sourceSize.height: picture.height
        }
    }
}
