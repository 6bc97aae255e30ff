import QtQuick
import ToyTrain

// The engine does not answer: while connecting "try again" and the way home; after the link
// was lost while playing, the red leave button only.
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
            cornerButton: root.screen.homeButton
        }
        footer: DialogButtons {
            overlay: root.overlay
            metrics: root.metrics
            confirmIcon: root.screen.confirmLooksLikeLeave ? "back" : "retry"
            confirmKind: root.screen.confirmLooksLikeLeave ? "leave" : "round"
        }

        DialogBody {
            id: body

            metrics: root.metrics
            picture: "icons/engine_error"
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
