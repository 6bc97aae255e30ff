import QtQuick
import ToyTrain

// A dialog over the scenes below: a shade that keeps taps from them and the cream frame with a
// headline, a picture left of a scrolling body, and the frame's buttons (a tick and a cross)
// sitting on the frame's lower edge. The frame is as wide and high as the window allows.
Item {
    id: root

    required property Overlay overlay
    required property DisplayMetrics metrics
    property string headline: ""
    // A picture left of the headline, its right edge this far from the headline's centre.
    property string headlineIcon: ""
    property real headlineIconOffset: 0
    readonly property real headlineWidth: headlineText.contentWidth
    // The picture left of the body ("icons/bluetooth") and its width over its height.
    property string picture: ""
    property real pictureAspect: 1
    // The least size of a button: a child's finger, or an adult's on the parents' dialogs.
    property real targetMm: Theme.childTargetMm
    property string confirmIcon: "confirm"
    property string cancelIcon: "cancel"
    property string confirmKind: "round"
    // The cancel button in the frame's top right corner instead of beside the confirm button.
    property bool cancelInCorner: false
    // The body's scrolling height; by default what the body holds.
    property real scrollContentHeight: body.childrenRect.height
    // The way home in the frame's top left corner, or none.
    property ScreenButton cornerButton: null
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property real unit: Theme.units(root.metrics, 1)
    // The frame picture's scale: its corners and trim shrink with the window, never grow.
    readonly property real frameScale: Math.min(1, root.unit)
    default property alias bodyItems: body.data
    property alias pictureFooterItems: pictureFooter.data
    readonly property real bodyHeight: scroll.height
    property alias panelWidth: panel.width
    property alias panelHeight: panel.height

    anchors.fill: parent

    // Shows the body's beginning.
    function scrollToTop() {
        scroll.contentY = 0;
    }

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

    Item {
        id: panel

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -buttons.height * 0.25
        width: Math.min(root.width * 0.9, Theme.mm(root.metrics, Theme.dialogWidthMm))
        height: Math.min(root.height - buttons.height * 0.5 - root.margin * 0.5, Theme.mm(root.metrics, Theme.dialogHeightMm))
        scale: 0.8

        Component.onCompleted: panel.scale = 1

        Behavior on scale {
            NumberAnimation {
                duration: Theme.fadeMs
                easing.type: Easing.OutBack
            }
        }

        BorderImage {
            id: frame

            width: panel.width / root.frameScale
            height: panel.height / root.frameScale
            scale: root.frameScale
            transformOrigin: Item.TopLeft
            source: Theme.picture("backgrounds/dialog_frame")
            border.left: Theme.dialogFrameCorner
            border.right: Theme.dialogFrameCorner
            border.top: Theme.dialogFrameCorner
            border.bottom: Theme.dialogFrameCorner
        }

        // Inside the frame's dotted trim.
        Item {
            id: inside

            anchors.fill: parent
            anchors.leftMargin: Theme.dialogFrameTrim * root.frameScale + root.margin * 0.5
            anchors.rightMargin: Theme.dialogFrameTrimRight * root.frameScale + root.margin * 0.5
            anchors.topMargin: Theme.dialogFrameTrim * root.frameScale + root.margin * 0.25
            anchors.bottomMargin: Theme.dialogFrameTrimBottom * root.frameScale

            PictureButton {
                id: corner

                objectName: root.cornerButton ? "homeButton" : ""
                button: root.cornerButton
                metrics: root.metrics
                icon: "home"
                sizeMm: root.targetMm
            }

            Image {
                id: headlineIconImage

                anchors.verticalCenter: headlineText.verticalCenter
                x: Math.max(0, inside.width / 2 + root.headlineIconOffset - headlineIconImage.width)
                width: Theme.mm(root.metrics, Theme.headlineMm * 1.4)
                height: headlineIconImage.width
                visible: root.headlineIcon !== ""
                source: root.headlineIcon === "" ? "" : Theme.picture(root.headlineIcon)
                sourceSize.width: headlineIconImage.width
                sourceSize.height: headlineIconImage.height
            }

            Text {
                id: headlineText

                readonly property real sideRoom: Math.max(corner.visible || cornerCancel.visible ? corner.width : 0,
                                                          root.headlineIcon === "" ? 0 : headlineIconImage.width)

                objectName: "headline"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: headlineText.sideRoom
                anchors.rightMargin: headlineText.sideRoom
                height: root.headline === "" ? (corner.visible || cornerCancel.visible ? corner.height : 0)
                                             : Math.max(corner.visible || cornerCancel.visible ? corner.height : 0,
                                                        Math.min(headlineText.implicitHeight, Theme.mm(root.metrics, Theme.headlineMm * 2.4)))
                text: root.headline
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: Theme.mm(root.metrics, Theme.textMm)
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
            }

            PictureButton {
                id: cornerCancel

                objectName: root.cancelInCorner ? "cancelButton" : ""
                anchors.right: parent.right
                button: root.cancelInCorner ? root.overlay.cancelButton : null
                metrics: root.metrics
                icon: root.cancelIcon
                sizeMm: root.targetMm
            }

            // The picture, and below it what the dialog adds to it.
            Column {
                id: pictureColumn

                anchors.verticalCenter: scroll.verticalCenter
                spacing: root.margin * 0.5

                Image {
                    id: pictureImage

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: Math.min(scroll.height - pictureFooter.height - (pictureFooter.height > 0 ? pictureColumn.spacing : 0),
                                     Theme.mm(root.metrics, Theme.dialogPictureMm), inside.width * 0.4 / root.pictureAspect)
                    width: root.picture === "" ? 0 : pictureImage.height * root.pictureAspect
                    visible: root.picture !== ""
                    source: root.picture === "" ? "" : Theme.picture(root.picture)
                    sourceSize.width: pictureImage.width
                    sourceSize.height: pictureImage.height
                }

                Item {
                    id: pictureFooter

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: pictureFooter.childrenRect.width
                    height: pictureFooter.childrenRect.height
                }
            }

            Flickable {
                id: scroll

                objectName: "scroll"
                anchors.top: headlineText.bottom
                anchors.bottom: parent.bottom
                anchors.left: pictureColumn.right
                anchors.right: parent.right
                anchors.topMargin: root.margin * 0.25
                anchors.bottomMargin: buttons.height * 0.5
                anchors.leftMargin: root.picture === "" ? 0 : root.margin
                clip: true
                contentWidth: scroll.width
                contentHeight: Math.max(root.scrollContentHeight, scroll.height)
                boundsBehavior: Flickable.StopAtBounds

                Item {
                    id: body

                    width: scroll.width
                    height: root.scrollContentHeight
                }
            }
        }

        // On the frame's lower edge.
        Row {
            id: buttons

            anchors.horizontalCenter: parent.horizontalCenter
            y: panel.height - Theme.dialogFrameButtonLine * root.frameScale - buttons.height / 2
            spacing: Theme.mm(root.metrics, root.targetMm)

            PictureButton {
                objectName: root.cancelInCorner ? "" : "cancelButton"
                button: root.cancelInCorner ? null : root.overlay.cancelButton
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
    }
}
