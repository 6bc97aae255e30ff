import QtQuick
import ToyTrain

// The one look of every dialog: a shade that keeps taps from the scenes below and the cream card
// with its dotted trim. Like a Controls dialog it has three places: the header at the top inside
// the trim (a `DialogHeader`: the headline), the content below it (a `DialogBody`: the picture on
// the left, the text on the right), and the footer on the card's lower edge (a `DialogButtons`).
// The card is as wide and as high as what it holds and never larger than the window: the
// content is told the room it has (`contentRoom`) and fits itself into it.
Item {
    id: root

    required property DisplayMetrics metrics
    default property alias contentData: contentSlot.data
    property alias header: headerSlot.data
    property alias footer: footerSlot.data
    property alias panelWidth: panel.width
    property alias panelHeight: panel.height
    readonly property real margin: Theme.dialogMm(root.metrics, Theme.marginMm)
    readonly property real unit: Theme.units(root.metrics, 1)
    // The frame picture's pixels as window pixels: its corners and trim one size on every screen.
    readonly property real frameScale: Theme.dialogMm(root.metrics, Theme.dialogFrameMmPerPixel)
    // What the header and the content hold, each the first item of its place.
    readonly property Item headerItem: headerSlot.children.length > 0 ? headerSlot.children[0] : null
    readonly property Item contentItem: contentSlot.children.length > 0 ? contentSlot.children[0] : null
    // The card's trim round the content, and the footer's part below the card.
    readonly property real insideLeft: Theme.dialogFrameTrim * root.frameScale + root.margin * 0.5
    readonly property real insideRight: Theme.dialogFrameTrimRight * root.frameScale + root.margin * 0.5
    readonly property real insideTop: Theme.dialogFrameTrim * root.frameScale + root.margin * 0.25
    // Above the trim, or above the footer's upper half where it has buttons.
    readonly property real insideBottom: Math.max(Theme.dialogFrameTrimBottom * root.frameScale,
                                                  footerSlot.height > 0 ? Theme.dialogFrameButtonLine * root.frameScale + footerSlot.height / 2 + root.margin * 0.25 : 0)
    readonly property real footerBelow: Math.max(0, footerSlot.height / 2 - Theme.dialogFrameButtonLine * root.frameScale)
    // Everything of the card's height but the content's.
    readonly property real chromeHeight: root.insideTop + headerSlot.height + root.margin * 0.25 + root.insideBottom
    readonly property real largestWidth: Math.min(root.width - 2 * root.margin, Theme.dialogMm(root.metrics, Theme.dialogWidthMm))
    readonly property real largestHeight: root.height - root.margin * 0.5 - root.footerBelow
    // The most the content may be high.
    readonly property real contentRoom: root.largestHeight - root.chromeHeight
    // The card's width for what it holds: the widest of its headline, its content and its footer
    // with a button's width of straight edge either side.
    readonly property real fittingWidth: root.insideLeft + root.insideRight
                                         + Math.max(root.headerItem ? root.headerItem.implicitWidth : 0,
                                                    root.contentItem ? root.contentItem.implicitWidth : 0,
                                                    footerSlot.width + 2 * footerSlot.height - root.insideLeft - root.insideRight)

    // Made: the card grows and the shade fades in when it is made and whenever it shows again.
    property bool opened: false

    anchors.fill: parent

    Component.onCompleted: root.opened = true

    Rectangle {
        id: shade

        anchors.fill: parent
        color: Theme.shade
        // Fades in whenever the dialog shows, also one made before it shows.
        opacity: root.visible && root.opened ? 1 : 0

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

        anchors.horizontalCenter: parent.horizontalCenter
        y: (root.height - panel.height - root.footerBelow) / 2
        width: Math.min(root.largestWidth, root.fittingWidth)
        height: Math.min(root.largestHeight, root.chromeHeight + (root.contentItem ? root.contentItem.implicitHeight : 0))
        scale: root.visible && root.opened ? 1 : 0.8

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
            anchors.leftMargin: root.insideLeft
            anchors.rightMargin: root.insideRight
            anchors.topMargin: root.insideTop
            anchors.bottomMargin: root.insideBottom

            Item {
                id: headerSlot

                width: inside.width
                height: headerSlot.childrenRect.height
            }

            Item {
                id: contentSlot

                anchors.top: headerSlot.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: root.margin * 0.25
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
