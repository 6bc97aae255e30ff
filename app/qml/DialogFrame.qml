import QtQuick
import ToyTrain

// A dialog over the scenes below: a shade that keeps taps from them, the cream frame with a
// headline, a scrolling body and the frame's confirm and cancel buttons (a tick and a cross).
Item {
    id: root

    required property Overlay overlay
    required property DisplayMetrics metrics
    property string headline: ""
    // The least size of a button: a child's finger, or an adult's on the parents' dialogs.
    property real targetMm: Theme.childTargetMm
    property string confirmIcon: "confirm"
    property string cancelIcon: "cancel"
    property string confirmKind: "round"
    property string confirmLabel: ""
    // The body's scrolling height; by default what the body holds.
    property real scrollContentHeight: body.childrenRect.height
    // A button in the frame's top left corner (the way home), or none.
    property ScreenButton cornerButton: null
    property string cornerIcon: "home"
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property real unit: Theme.units(root.metrics, 1)
    default property alias bodyItems: body.data
    property alias bodyWidth: scroll.width
    property alias panelWidth: panel.width
    property alias panelHeight: panel.height

    anchors.fill: parent

    Rectangle {
        id: shade

        anchors.fill: parent
        color: Theme.shade
        opacity: 0

        Component.onCompleted: shade.opacity = 1

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.fadeMs
            }
        }

        MouseArea {
            anchors.fill: parent
        }
    }

    BorderImage {
        id: panel

        anchors.centerIn: parent
        width: Math.min(root.width * 0.86, Theme.mm(root.metrics, 150))
        height: root.height * 0.9
        source: Theme.picture("backgrounds/dialog_frame")
        border.left: 72
        border.right: 72
        border.top: 72
        border.bottom: 72
        scale: 0.8

        Component.onCompleted: panel.scale = 1

        Behavior on scale {
            NumberAnimation {
                duration: Theme.fadeMs
                easing.type: Easing.OutBack
            }
        }

        // Inside the frame's dotted trim (38 pixels in, 62 at the bottom above the shadow); the frame's
        // corners show at the picture's own size.
        Item {
            id: inside

            anchors.fill: parent
            anchors.leftMargin: 38 + root.margin
            anchors.rightMargin: 52 + root.margin
            anchors.topMargin: 38 + root.margin * 0.5
            anchors.bottomMargin: 62 + root.margin * 0.5

            Text {
                id: headlineText

                objectName: "headline"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: corner.visible ? corner.width : 0
                anchors.rightMargin: headlineText.anchors.leftMargin
                height: Math.min(headlineText.implicitHeight, Theme.mm(root.metrics, Theme.headlineMm * 2.6))
                text: root.headline
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: Theme.mm(root.metrics, Theme.textMm)
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
            }

            Flickable {
                id: scroll

                objectName: "scroll"
                anchors.top: headlineText.bottom
                anchors.bottom: buttons.top
                anchors.topMargin: root.margin * 0.5
                anchors.bottomMargin: root.margin * 0.5
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                clip: true
                contentWidth: scroll.width
                contentHeight: Math.max(root.scrollContentHeight, scroll.height)
                boundsBehavior: Flickable.StopAtBounds

                Item {
                    id: body

                    width: scroll.width
                    height: Math.max(body.childrenRect.height, scroll.height)
                }
            }

            Row {
                id: buttons

                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.mm(root.metrics, root.targetMm)

                PictureButton {
                    objectName: "cancelButton"
                    button: root.overlay.cancelButton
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
                    label: root.confirmLabel
                    sizeMm: root.targetMm
                }
            }
        }

        PictureButton {
            id: corner

            objectName: "homeButton"
            x: 38
            y: 38
            button: root.cornerButton
            metrics: root.metrics
            icon: root.cornerIcon
            sizeMm: root.targetMm
        }
    }
}
