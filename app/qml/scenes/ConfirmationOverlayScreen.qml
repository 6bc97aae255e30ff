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
            targetMm: Theme.parentTargetMm
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            targetMm: Theme.parentTargetMm
        }

        DialogBody {
            id: body

            metrics: root.metrics
            picture: root.screen.newProductsImagesVisible ? "icons/content_update" : "icons/factory_reset"

            pictureFooterItems: Row {
                id: newProductsImages

                objectName: "newProductsImages"
                visible: root.screen.newProductsImagesVisible
                spacing: Theme.mm(root.metrics, 1)

                Image {
                    width: Theme.mm(root.metrics, 10)
                    height: width
                    source: Theme.picture(root.screen.newProductsPictures[0])
                    sourceSize.width: width
                    sourceSize.height: height
                }

                Image {
                    width: Theme.mm(root.metrics, 10)
                    height: width
                    source: Theme.picture(root.screen.newProductsPictures[1])
                    sourceSize.width: width
                    sourceSize.height: height
                }
            }

            BodyText {
                objectName: "content"
                metrics: root.metrics
                fitHeight: body.bodyHeight
                text: root.screen.content
            }
        }
    }
}
