import QtQuick
import ToyTrain

// The engine does not answer: while connecting the way home and "try again"; after the link was
// lost while playing, the way back to the menu only.
Item {
    id: root

    required property Overlay overlay
    required property EngineConnectionErrorOverlayScreen screen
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
            homeButton: root.screen.homeButton
            confirmIcon: root.screen.confirmLooksLikeLeave ? "back" : "retry"
        }

        DialogBody {
            id: body

            metrics: root.metrics
            room: dialog.contentRoom
            picture: "icons/engine_error"
            text: root.screen.content
            scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(body.textHeight / dialog.unit)
        }
    }
}
