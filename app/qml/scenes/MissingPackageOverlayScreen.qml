import QtQuick
import ToyTrain

// The engine holds no sounds for this toy yet: the sound sets, and where the parents update it.
Item {
    id: root

    required property Overlay overlay
    required property MissingPackageScreen screen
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
            picture: "icons/sound_skins"
            rich: true
            text: root.screen.content
        }
    }
}
