import QtQuick
import ToyTrain

// New toys to buy: the star, and the text that shows where the parents' door is.
Item {
    id: root

    required property Overlay overlay
    required property NewProductsOverlayScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        picture: "icons/new_products"

        BodyText {
            objectName: "body"
            metrics: root.metrics
            fitHeight: dialog.bodyHeight
            rich: true
            text: root.screen.body
        }
    }
}
