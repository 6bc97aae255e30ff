import QtQuick
import ToyTrain

// Asks the parents to confirm a factory reset or a sound update (with the new toys it brings).
Item {
    id: root

    required property Overlay overlay
    required property ConfirmationOverlayScreen screen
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
            targetMm: Theme.parentTargetMm
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            picture: root.screen.newProductsImagesVisible ? "icons/content_update" : "icons/factory_reset"
            text: root.screen.content

            pictureFooterItems: Row {
                id: newProductsImages

                readonly property real size: body.fullPictureHeight * 0.45

                objectName: "newProductsImages"
                visible: root.screen.newProductsImagesVisible
                spacing: body.fullPictureHeight * 0.05

                Image {
                    width: newProductsImages.size
                    height: width
                    source: Theme.picture(root.screen.newProductsPictures[0])
                    sourceSize.width: width
                    sourceSize.height: height
                }

                Image {
                    width: newProductsImages.size
                    height: width
                    source: Theme.picture(root.screen.newProductsPictures[1])
                    sourceSize.width: width
                    sourceSize.height: height
                }
            }
        }
    }
}
