import QtQuick
import ToyTrain

// A dialog's footer: the cancel button (unless the header has it in its corner) and the confirm
// button.
Row {
    id: root

    required property Overlay overlay
    required property DisplayMetrics metrics
    // The least size of a button: a child's finger, or an adult's on the parents' dialogs.
    property real targetMm: Theme.childTargetMm
    property string confirmIcon: "confirm"
    property string cancelIcon: "cancel"
    property string confirmKind: "round"
    property bool cancelShown: true

    spacing: Theme.mm(root.metrics, root.targetMm)

    PictureButton {
        objectName: root.cancelShown ? "cancelButton" : ""
        button: root.cancelShown ? root.overlay.cancelButton : null
        metrics: root.metrics
        icon: root.cancelIcon
        sizeMm: root.targetMm
    }

    PictureButton {
        objectName: "confirmButton"
        button: root.overlay.confirmButton
        metrics: root.metrics
        kind: root.confirmKind
        icon: root.confirmIcon
        sizeMm: root.targetMm
    }
}
