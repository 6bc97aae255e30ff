import QtQuick
import ToyTrain

// Leave the app? The door; the tick leaves, the cross stays. No words: a child reads the pictures.
Item {
    id: root

    required property Overlay overlay
    required property ReallyQuitScreen screen
    required property DisplayMetrics metrics

    DialogFrame {
        id: dialog

        metrics: root.metrics
        panelWidth: Math.min(root.width * 0.7, Theme.mm(root.metrics, 90))
        panelHeight: root.height * 0.72
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
        }

        DialogBody {
            id: body

            metrics: root.metrics

            DialogPicture {
                y: Math.max(0, (body.bodyHeight - height) / 2)
                metrics: root.metrics
                name: "icons/quit"
                heightMm: 26
            }
        }
    }
}
