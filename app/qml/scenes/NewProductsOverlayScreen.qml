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
            metrics: root.metrics
            room: dialog.contentRoom
            picture: "icons/new_products"
            rich: true
            textName: "body"
            text: root.screen.body
        }
    }
}
