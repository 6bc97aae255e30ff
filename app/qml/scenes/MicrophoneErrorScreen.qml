import QtQuick
import ToyTrain

// The microphone cannot be used: its crossed-out picture and what to do; the tick closes it.
Item {
    id: root

    required property Overlay overlay
    required property MicrophoneErrorScreen screen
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
            picture: "icons/microphone_error"
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(content.implicitHeight / dialog.unit)

            BodyText {
                id: content

                objectName: "content"
                metrics: root.metrics
                fitHeight: body.bodyHeight
                text: root.screen.content
            }
        }
    }
}
