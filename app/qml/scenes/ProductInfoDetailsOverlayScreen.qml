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
            room: dialog.contentRoom
            text: root.screen.content
            belowTextWidth: picture.naturalWidth
            scrollContentHeight: Math.max(body.textBlockHeight, dialog.unit * root.screen.scrollContentHeight(body.textItem.y / dialog.unit))

            belowTextItems: Image {
                id: picture

                readonly property real aspect: 1000 / 460
                readonly property real naturalWidth: Theme.dialogMm(root.metrics, 22) * picture.aspect

                anchors.horizontalCenter: parent.horizontalCenter
                // As large as the room beside the text at its least size allows, but not tiny.
                height: Math.min(picture.width / picture.aspect,
                                 Math.max(Theme.dialogMm(root.metrics, 9), body.room - body.leastTextHeight - body.margin))
                width: Math.min(parent.width, picture.naturalWidth)
                fillMode: Image.PreserveAspectFit
                source: Theme.picture("screens/product_info")
                sourceSize.width: picture.width
                sourceSize.height: picture.height
            }
        }
    }
}
