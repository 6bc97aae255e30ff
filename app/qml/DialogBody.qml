import QtQuick
import ToyTrain

// A dialog's content: a picture left of a scrolling body, and below the picture what the dialog
// adds to it.
Item {
    id: root

    required property DisplayMetrics metrics
    // The picture left of the body ("icons/bluetooth") and its width over its height.
    property string picture: ""
    property real pictureAspect: 1
    // The body's scrolling height; by default what the body holds.
    property real scrollContentHeight: body.childrenRect.height
    default property alias bodyItems: body.data
    property alias pictureFooterItems: pictureFooter.data
    readonly property real bodyHeight: scroll.height
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)

    anchors.fill: parent

    // Shows the body's beginning.
    function scrollToTop() {
        scroll.contentY = 0;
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
                             Theme.mm(root.metrics, Theme.dialogPictureMm), root.width * 0.4 / root.pictureAspect)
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
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: pictureColumn.right
        anchors.right: parent.right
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
