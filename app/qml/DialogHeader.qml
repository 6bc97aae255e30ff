import QtQuick
import ToyTrain

// A dialog's header: the headline, wrapped to as many lines as it takes, never cut; the dialogs
// keep their buttons in their footer (`DialogButtons`).
Item {
    id: root

    required property DisplayMetrics metrics
    property string text: ""

    width: parent.width
    height: headline.height
    implicitWidth: headline.implicitWidth

    Text {
        id: headline

        objectName: "headline"
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.text === "" ? 0 : headline.implicitHeight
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
