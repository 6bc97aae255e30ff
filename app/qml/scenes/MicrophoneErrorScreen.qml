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
            room: dialog.contentRoom
            picture: "icons/microphone_error"
            text: root.screen.content
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(body.textHeight / dialog.unit)
        }
    }
}
