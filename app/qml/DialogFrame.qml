import QtQuick
import ToyTrain

// A dialog over the scenes below: a shade that keeps taps from them and the cream frame, as wide
// and high as the window allows. Like a Controls dialog it has three places: the header at the
// top inside the frame's trim (a `DialogHeader`), the content below it (by default what the
// dialog holds, as a `DialogBody`), and the footer sitting on the frame's lower edge (a
// `DialogButtons`).
Item {
    id: root

    required property DisplayMetrics metrics
    default property alias contentData: contentSlot.data
    property alias header: headerSlot.data
    property alias footer: footerSlot.data
    property alias panelWidth: panel.width
    property alias panelHeight: panel.height
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    readonly property real unit: Theme.units(root.metrics, 1)
    // The frame picture's scale: its corners and trim shrink with the window, never grow.
    readonly property real frameScale: Math.min(1, root.unit)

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

    Item {
        id: panel

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -footerSlot.height * 0.25
        width: Math.min(root.width * 0.9, Theme.mm(root.metrics, Theme.dialogWidthMm))
        height: Math.min(root.height - footerSlot.height * 0.5 - root.margin * 0.5, Theme.mm(root.metrics, Theme.dialogHeightMm))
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

            Item {
                id: headerSlot

                width: inside.width
                height: headerSlot.childrenRect.height
            }

            // Above the footer's upper half.
            Item {
                id: contentSlot

                anchors.top: headerSlot.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: root.margin * 0.25
                anchors.bottomMargin: footerSlot.height * 0.5
            }
        }

        // On the frame's lower edge.
        Item {
            id: footerSlot

            anchors.horizontalCenter: parent.horizontalCenter
            y: panel.height - Theme.dialogFrameButtonLine * root.frameScale - footerSlot.height / 2
            width: footerSlot.childrenRect.width
            height: footerSlot.childrenRect.height
        }
    }
}
