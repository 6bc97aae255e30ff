import QtQuick
import ToyTrain

// The product information again, opened from the menu or the parents' area; the tick closes it.
Item {
    id: root

    required property Overlay overlay
    required property ProductInfoDetailsOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        scrollContentHeight: Math.max(picture.y + picture.height, dialog.unit * root.screen.scrollContentHeight(content.y / dialog.unit))

        BodyText {
            id: content

            objectName: "content"
            metrics: root.metrics
            text: root.screen.content
        }

        Image {
            id: picture

            anchors.horizontalCenter: parent.horizontalCenter
            y: -dialog.unit * root.screen.imageY(content.implicitHeight / dialog.unit)
            width: Math.min(parent.width, dialog.unit * 620)
            height: picture.width * 460 / 1000
            source: Theme.picture("screens/product_info")
            sourceSize.width: picture.width
            sourceSize.height: picture.height
        }
    }
}
