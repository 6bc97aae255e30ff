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
            scrollContentHeight: Math.max(picture.y + picture.height, dialog.unit * root.screen.scrollContentHeight(content.y / dialog.unit))

            BodyText {
                id: content

                objectName: "content"
                metrics: root.metrics
                // The text takes most of the body, the picture the rest.
                fitHeight: Math.max(body.bodyHeight * 0.6, body.bodyHeight - Theme.mm(root.metrics, 20))
                text: root.screen.content
            }

            Image {
                id: picture

                anchors.horizontalCenter: parent.horizontalCenter
                fillMode: Image.PreserveAspectFit
                y: content.height + dialog.margin * 0.5
                height: Math.max(Theme.mm(root.metrics, 12), body.bodyHeight - picture.y)
                width: Math.min(parent.width, picture.height * 1000 / 460)
                source: Theme.picture("screens/product_info")
                sourceSize.width: picture.width
                sourceSize.height: picture.height
            }
        }
    }
}
