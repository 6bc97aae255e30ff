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
            scrollContentHeight: Math.max(body.textBlockHeight, dialog.unit * root.screen.scrollContentHeight(root.screen.imageY(body.textHeight / dialog.unit)))

            belowTextItems: Image {
                id: picture

                readonly property real aspect: 1000 / 460
                readonly property real naturalWidth: Theme.dialogMm(root.metrics, 22) * picture.aspect
                readonly property real leastHeight: Theme.dialogMm(root.metrics, 9)
                // As large as the room below the text at its least size allows, but not tiny; at
                // its full size where the body scrolls all the same.
                readonly property bool shrinks: body.leastTextHeight + picture.leastHeight + body.margin <= body.room

                anchors.horizontalCenter: parent.horizontalCenter
                height: picture.shrinks ? Math.min(picture.width / picture.aspect,
                                                   Math.max(picture.leastHeight, body.room - body.leastTextHeight - body.margin))
                                        : picture.width / picture.aspect
                width: Math.min(parent.width, picture.naturalWidth)
                fillMode: Image.PreserveAspectFit
                source: Theme.picture("screens/product_info")
                sourceSize.width: picture.width
                sourceSize.height: picture.height
            }
        }
    }
}
