import QtQuick
import ToyTrain

// A dialog's header: the headline, wrapped to as many lines as it takes, never cut. A screen that
// is a dialog of its own may add a picture left of it and the way home in its corner; the dialogs
// keep their buttons in their footer (`DialogButtons`).
Item {
    id: root

    required property DisplayMetrics metrics
    property string text: ""
    // A picture left of the headline, its right edge this far from the headline's centre.
    property string icon: ""
    property real iconOffset: 0
    readonly property real textWidth: headline.contentWidth
    // The least size of a button: a child's finger, or an adult's on the parents' dialogs.
    property real targetMm: Theme.childTargetMm
    // The corner button at the size of every dialog button (`DialogButtons`).
    readonly property real buttonMm: Theme.dialogScale(root.metrics)
                                     * (root.targetMm < Theme.childTargetMm ? Theme.parentDialogButtonMm : Theme.dialogButtonMm)
    // The way home in the top left corner, or none.
    property ScreenButton cornerButton: null

    width: parent.width
    height: headline.height
    implicitWidth: headline.implicitWidth + 2 * headline.sideRoom

    PictureButton {
        id: homeButton

        objectName: root.cornerButton ? "homeButton" : ""
        button: root.cornerButton
        metrics: root.metrics
        icon: "home"
        sizeMm: root.buttonMm
    }

    Image {
        id: headlineIconImage

        anchors.verticalCenter: headline.verticalCenter
        x: Math.max(0, root.width / 2 + root.iconOffset - headlineIconImage.width)
        width: Theme.dialogMm(root.metrics, Theme.dialogHeadlineMm * 1.4)
        height: headlineIconImage.width
        visible: root.icon !== ""
        source: root.icon === "" ? "" : Theme.picture(root.icon)
        sourceSize.width: headlineIconImage.width
        sourceSize.height: headlineIconImage.height
    }

    Text {
        id: headline

        readonly property real sideRoom: Math.max(homeButton.visible ? homeButton.width : 0,
                                                  root.icon === "" ? 0 : headlineIconImage.width)

        objectName: "headline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: headline.sideRoom
        anchors.rightMargin: headline.sideRoom
        height: Math.max(homeButton.visible ? homeButton.height : 0, root.text === "" ? 0 : headline.implicitHeight)
        text: root.text
        textFormat: Text.PlainText
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.dialogMm(root.metrics, Theme.dialogHeadlineMm)
    }
}
