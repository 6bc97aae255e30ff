import QtQuick
import ToyTrain

// A dialog's buttons, on the card's lower edge, in two places that every dialog keeps: the way
// out on the left (the cross, or the way home where the dialog has one), the way on on the right
// (the tick, try again, or leave). A dialog that shows one button leaves the other place empty,
// so a button is always where it is on every other dialog. All of them look alike: the round
// sun-yellow face with a glyph, one size on a child's dialog and one on a grown-up's, each above
// the least a finger must hit. Pictures inside a dialog are never drawn on a button's face.
Item {
    id: root

    required property DisplayMetrics metrics
    // The dialog frame whose confirm and cancel buttons show here; without one the way on is a
    // button of the look's own, whose taps come out as `confirmed`.
    property Overlay overlay: null
    // The least size of a button: a child's finger, or an adult's on the parents' dialogs.
    property real targetMm: Theme.childTargetMm
    property string confirmIcon: "confirm"
    property bool cancelShown: true
    // The way home, in the way out's place instead of the frame's cancel button.
    property ScreenButton homeButton: null
    // The way on without a frame: its name, whether it shows, and what it says it does.
    property string confirmName: "confirmButton"
    property bool confirmShown: true
    property string confirmLabel: ""
    readonly property real sizeMm: Theme.dialogScale(root.metrics)
                                   * (root.targetMm < Theme.childTargetMm ? Theme.parentDialogButtonMm : Theme.dialogButtonMm)
    readonly property real size: Theme.mm(root.metrics, root.sizeMm)

    signal confirmed()

    width: root.size * 3.5
    // No room on the card's edge for a footer without buttons.
    height: wayOut.visible || wayOn.visible || ownWayOn.visible ? root.size : 0

    PictureButton {
        id: wayOut

        objectName: root.homeButton ? "homeButton" : root.cancelShown && root.overlay ? "cancelButton" : ""
        button: root.homeButton ?? (root.cancelShown && root.overlay ? root.overlay.cancelButton : null)
        metrics: root.metrics
        icon: root.homeButton ? "home" : "cancel"
        sizeMm: root.sizeMm
    }

    PictureButton {
        id: wayOn

        objectName: root.overlay ? "confirmButton" : ""
        x: root.width - wayOn.width
        button: root.overlay ? root.overlay.confirmButton : null
        metrics: root.metrics
        icon: root.confirmIcon
        sizeMm: root.sizeMm
    }

    IconButton {
        id: ownWayOn

        objectName: root.overlay ? "" : root.confirmName
        x: root.width - ownWayOn.width
        visible: !root.overlay && root.confirmShown
        metrics: root.metrics
        icon: root.confirmIcon
        sizeMm: root.sizeMm
        Accessible.name: root.confirmLabel

        onTapped: root.confirmed()
    }
}
