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

        overlay: root.overlay
        metrics: root.metrics
        headline: root.screen.headline
        picture: "icons/engine_error"
        confirmKind: root.screen.confirmLooksLikeLeave ? "leave" : "round"
        confirmIcon: root.screen.confirmLooksLikeLeave ? "back" : "retry"
        cornerButton: root.screen.homeButton
        scrollContentHeight: dialog.unit * root.screen.scrollContentHeight(content.implicitHeight / dialog.unit)


        BodyText {
            id: content

            objectName: "content"
            metrics: root.metrics
            fitHeight: dialog.bodyHeight
            text: root.screen.content
        }
    }
}
