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

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        picture: "icons/sound_skins"

        BodyText {
            objectName: "content"
            metrics: root.metrics
            fitHeight: dialog.bodyHeight
            rich: true
            text: root.screen.content
        }
    }
}
