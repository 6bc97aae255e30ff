import QtQuick
import QtQuick.Templates as T
import ToyTrain

// A dialog's content: the picture on the left, the text on the right (centred when there is only
// one of them), and below the text what the dialog adds to it (a progress bar, a picture the text
// speaks of). It fits itself into the room its frame gives (`room`), never cutting a letter off:
// the text at its full size beside the full picture if that fits, else beside a smaller picture,
// else at a smaller size, down to the least; what is longer still scrolls, with the scroll bar
// shown beside it. The picture may be the dialog's own items instead (`pictureItems`).
Item {
    id: root

    required property DisplayMetrics metrics
    // The most the body may be high; 0 for as high as it holds.
    property real room: 0
    // The picture on the left ("icons/bluetooth"), its width over its height and its height.
    property string picture: ""
    property real pictureAspect: 1
    property real pictureMm: Theme.dialogPictureMm
    property bool pictureShown: root.picture !== ""
    property alias pictureItems: pictureSlot.data
    property alias pictureFooterItems: pictureFooter.data
    // The text, its name for the tour and the tests, and its sizes: full and the least.
    property string text: ""
    property bool rich: false
    property string textName: "content"
    property real textMm: Theme.dialogTextMm
    property real leastTextMm: Theme.dialogLeastTextMm
    property int textAlignment: Text.AlignHCenter
    // Below the text, and the width it would like.
    property alias belowTextItems: belowText.data
    property real belowTextWidth: 0
    // The height scrolled through once the body scrolls; by default what the text and what is
    // below it hold.
    property real scrollContentHeight: root.textBlockHeight
    default property alias bodyItems: custom.data
    readonly property real margin: Theme.dialogMm(root.metrics, Theme.marginMm)
    readonly property real bodyHeight: scroll.height
    readonly property real textHeight: bodyText.implicitHeight
    // The text's height at its least size: what is below it may take the rest of the room.
    readonly property real leastTextHeight: root.hasText ? leastFit.implicitHeight : 0
    readonly property bool scrolls: root.room > 0 && !root.fits(leastFit)
    readonly property alias textItem: bodyText

    // The picture at the size it would like, at its full size (beside a text at most 42 % of the
    // width), and at its smaller size.
    readonly property real naturalPictureHeight: root.pictureShown ? Theme.dialogMm(root.metrics, root.pictureMm) : 0
    readonly property real fullPictureHeight: Math.min(root.naturalPictureHeight, root.width * (root.beside ? 0.42 : 1) / root.pictureAspect)
    readonly property real smallPictureHeight: root.fullPictureHeight * 0.6
    readonly property real pictureFooterHeight: root.shownHeight(pictureFooter) > 0 ? root.shownHeight(pictureFooter) + root.margin * 0.5 : 0
    readonly property real belowTextHeight: root.shownHeight(belowText) > 0 ? root.shownHeight(belowText) + root.margin * 0.5 : 0
    readonly property bool hasText: root.text !== ""
    // The picture stands beside a text or what is below it, or alone in the middle.
    readonly property bool beside: root.hasText || belowText.children.length > 0
    // The first of the fits that holds: 0 full, 1 smaller picture, 2 smaller text, 3 least text.
    readonly property int fit: root.fits(fullFit) ? 0 : root.fits(smallPictureFit) ? 1 : root.fits(smallerTextFit) ? 2 : 3
    readonly property real pictureHeight: Math.max(0, Math.min(root.fit === 0 ? root.fullPictureHeight : root.smallPictureHeight,
                                                               root.room > 0 ? root.room - root.pictureFooterHeight : Infinity))
    readonly property real textBlockHeight: (root.hasText ? bodyText.implicitHeight : 0) + root.belowTextHeight

    // How high the shown items of a place reach.
    function shownHeight(place: Item): real {
        let height = 0;
        for (let index = 0; index < place.children.length; ++index) {
            const child = place.children[index];
            if (child.visible)
                height = Math.max(height, child.y + child.height);
        }
        return height;
    }

    // Whether the text as this measure lays it out fits the room.
    function fits(measure: Item): bool {
        return root.room <= 0 || (root.hasText ? measure.implicitHeight : 0) + root.belowTextHeight <= root.room;
    }

    // The text's width beside a picture of that height.
    function textWidthBeside(pictureHeight: real): real {
        return root.pictureShown && root.beside ? root.width - pictureHeight * root.pictureAspect - root.margin : root.width;
    }

    // Shows the body's beginning.
    function scrollToTop() {
        scroll.contentY = 0;
    }

    anchors.fill: parent
    implicitWidth: (root.pictureShown ? root.naturalPictureHeight * root.pictureAspect + root.margin : 0)
                   + Math.max(root.hasText ? naturalFit.implicitWidth : 0, root.belowTextWidth)
    implicitHeight: Math.max(root.pictureHeight + root.pictureFooterHeight, custom.childrenRect.height,
                             root.room > 0 ? Math.min(root.room, root.textBlockHeight) : root.textBlockHeight)

    // The text on unbroken lines, for the width it would like.
    BodyText {
        id: naturalFit

        visible: false
        width: 0
        wrapMode: Text.NoWrap
        metrics: root.metrics
        rich: root.rich
        sizeMm: fullFit.sizeMm
        text: root.text
    }

    // The text as each fit lays it out, to pick the first that fits.
    BodyText {
        id: fullFit

        visible: false
        width: root.textWidthBeside(root.fullPictureHeight)
        metrics: root.metrics
        rich: root.rich
        sizeMm: Theme.dialogScale(root.metrics) * root.textMm
        text: root.text
    }

    BodyText {
        id: smallPictureFit

        visible: false
        width: root.textWidthBeside(root.smallPictureHeight)
        metrics: root.metrics
        rich: root.rich
        sizeMm: fullFit.sizeMm
        text: root.text
    }

    BodyText {
        id: smallerTextFit

        visible: false
        width: smallPictureFit.width
        metrics: root.metrics
        rich: root.rich
        sizeMm: (fullFit.sizeMm + leastFit.sizeMm) / 2
        text: root.text
    }

    BodyText {
        id: leastFit

        visible: false
        width: smallPictureFit.width
        metrics: root.metrics
        rich: root.rich
        sizeMm: Theme.dialogScale(root.metrics) * root.leastTextMm
        text: root.text
    }

    // The picture, and below it what the dialog adds to it; centred beside the text.
    Item {
        id: pictureSlot

        x: root.beside ? 0 : (root.width - pictureSlot.width) / 2
        y: (root.height - pictureSlot.height - root.pictureFooterHeight) / 2
        width: root.pictureHeight * root.pictureAspect
        height: root.pictureHeight
        visible: root.pictureShown

        Image {
            id: pictureImage

            anchors.fill: parent
            visible: root.picture !== ""
            source: root.picture === "" ? "" : Theme.picture(root.picture)
            sourceSize.width: pictureImage.width
            sourceSize.height: pictureImage.height
        }
    }

    Item {
        id: pictureFooter

        anchors.horizontalCenter: pictureSlot.horizontalCenter
        anchors.top: pictureSlot.bottom
        anchors.topMargin: root.margin * 0.5
        width: pictureFooter.childrenRect.width
        height: root.shownHeight(pictureFooter)
    }

    Flickable {
        id: scroll

        // Named for the tour and the tests while it scrolls; else it is no control.
        objectName: root.scrolls ? "scroll" : ""
        x: root.width - scroll.width
        y: (root.height - scroll.height) / 2
        width: root.textWidthBeside(root.pictureHeight)
        height: root.scrolls ? root.height : Math.min(root.height, root.textBlockHeight)
        visible: root.beside
        clip: root.scrolls
        interactive: root.scrolls
        contentWidth: scroll.width
        contentHeight: root.scrolls ? Math.max(root.scrollContentHeight, scroll.height) : scroll.height
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollIndicator.vertical: T.ScrollIndicator {
            id: scrollSign

            objectName: "scrollSign"
            visible: root.scrolls
            minimumSize: 0.2
            implicitWidth: Theme.dialogMm(root.metrics, 2.4)
            padding: Theme.dialogMm(root.metrics, 0.4)

            background: Rectangle {
                radius: width / 2
                color: Theme.cream
                border.color: Theme.ink
                border.width: Theme.dialogMm(root.metrics, 0.35)
            }

            contentItem: Rectangle {
                implicitWidth: Theme.dialogMm(root.metrics, 1.6)
                radius: width / 2
                color: Theme.orange
                border.color: Theme.ink
                border.width: Theme.dialogMm(root.metrics, 0.3)
            }
        }

        Column {
            id: textColumn

            width: scroll.width - (root.scrolls ? scrollSign.width + root.margin * 0.5 : 0)
            spacing: root.margin * 0.5

            BodyText {
                id: bodyText

                objectName: root.textName
                visible: root.hasText
                metrics: root.metrics
                rich: root.rich
                horizontalAlignment: root.textAlignment
                sizeMm: root.fit === 3 ? leastFit.sizeMm : root.fit === 2 ? smallerTextFit.sizeMm : fullFit.sizeMm
                text: root.text
            }

            Item {
                id: belowText

                visible: belowText.children.length > 0
                width: textColumn.width
                height: root.shownHeight(belowText)
            }
        }
    }

    // A body of the dialog's own items, laid out by the dialog.
    Item {
        id: custom

        anchors.fill: parent
    }
}
