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
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
        }

        DialogBody {
            metrics: root.metrics
            room: dialog.contentRoom
            picture: "icons/quit"
            pictureMm: 30
        }
    }
}
