import QtQuick
import ToyTrain

// The content update as a dialog over the play screen: the title ("set n of m"), the picture of
// the set going to the engine and its progress bar; at the end the completed or the failure text
// with its picture and the tick back to play. Taps never reach the screen below while it shows.
Item {
    id: root

    required property TrainUpdateView view
    required property DisplayMetrics metrics
    readonly property bool ended: root.view.completedVisible || root.view.failureVisible

    visible: root.view.visible

    DialogFrame {
        id: dialog

        metrics: root.metrics
        header: DialogHeader {
            metrics: root.metrics
            text: root.view.title
        }
        footer: DialogButtons {
            metrics: root.metrics
            confirmName: "updateBackButton"
            confirmShown: root.view.buttonVisible
            confirmLabel: root.view.backButtonText

            onConfirmed: root.view.confirm()
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            picture: root.ended ? (root.view.completedVisible ? "icons/content_update" : "icons/engine_error")
                                : root.view.previewToy === "" ? "" : Looks.toyPicture(root.view.previewToy)
            // The bar keeps its place while a set's picture is not yet known.
            pictureShown: !root.ended || body.picture !== ""
            textName: root.view.completedVisible ? "updateCompleted" : "updateFailed"
            text: root.ended ? (root.view.completedVisible ? root.view.completedText : root.view.failureText) : ""
            belowTextWidth: Theme.dialogMm(root.metrics, 60)

            belowTextItems: Rectangle {
                id: updateProgress

                objectName: "updateProgress"
                width: parent.width
                height: Theme.dialogMm(root.metrics, 8)
                visible: !root.ended
                radius: height / 2
                color: Theme.surface
                border.color: Theme.ink
                border.width: Theme.dialogMm(root.metrics, 0.6)

                Rectangle {
                    id: filling

                    x: updateProgress.border.width
                    y: updateProgress.border.width
                    height: updateProgress.height - 2 * updateProgress.border.width
                    width: Math.max(filling.height, (updateProgress.width - 2 * updateProgress.border.width) * root.view.progress)
                    visible: root.view.progress > 0
                    radius: height / 2
                    color: Theme.grass
                }
            }
        }
    }
}
