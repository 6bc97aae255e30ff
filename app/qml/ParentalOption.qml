import QtQuick
import ToyTrain

// One option of the parents' area: a wide yellow button with its icon, its label and, for a web
// page, the external-link mark; marked, it shows the new-products star in a cream disc at its
// right end. It is as wide as the screen's width fit makes it for its label (and the star),
// within the room it has; a label too long for that becomes smaller or wraps. The whole height
// is the touch target; the pill is drawn a little inside it, so that options stacked without a
// gap look apart.
Item {
    id: root

    required property ParentalScreenButton button
    required property DisplayMetrics metrics
    // The widest the option may be.
    property real maximumWidth: 0
    // Its height, the touch target, and its label's size.
    property real heightMm: Theme.parentTargetMm
    property real textMm: Theme.textMm
    // The label's size where there is room, and the widest the screen can make the option:
    // `fittingTextMm` is reckoned from them.
    property real preferredTextMm: Theme.textMm
    property real roomWidth: 0
    // Shows the new-products star.
    property bool marked: false
    readonly property real unit: Theme.units(root.metrics, 1)
    readonly property real iconSize: root.height * 0.56
    // The star's disc, and the room it takes at the right end.
    readonly property real markSize: face.height * 0.84
    readonly property real markRoom: root.marked ? root.markSize + root.height * 0.1 : 0
    // The label's size at which it fits on one line within `roomWidth`, at most
    // `preferredTextMm`: the
    // screen gives all its options the smallest of these, so that their labels match.
    readonly property real fittingTextMm: {
        const linkWidth = root.button.showingLinkIcon ? root.iconSize * 0.8 : 0;
        const room = root.roomWidth - root.height - root.iconSize - linkWidth - root.markRoom;
        const full = fullLabel.advanceWidth;
        if (root.roomWidth <= 0 || full <= 0) return root.preferredTextMm;
        return Math.max(Theme.smallestTextMm, Math.min(root.preferredTextMm, root.preferredTextMm * 0.98 * room / full));
    }
    // The width the option takes for its label in one line, in pixels.
    readonly property real naturalWidth: Math.max(root.unit * root.button.fittedWidth(label.implicitWidth / root.unit),
                                                  label.implicitWidth + 2 * root.iconSize + root.height) + root.markRoom

    width: Math.min(root.naturalWidth, root.maximumWidth)
    height: Theme.mm(root.metrics, root.heightMm)
    visible: root.button.visible
    enabled: root.button.enabled
    scale: area.pressed ? 0.97 : 1

    Behavior on scale {
        NumberAnimation {
            duration: Theme.tapMs
        }
    }

    Rectangle {
        id: face

        anchors.fill: parent
        anchors.topMargin: root.height * (area.pressed ? 0.12 : 0.06)
        anchors.bottomMargin: root.height * (area.pressed ? 0.0 : 0.06)
        radius: face.height / 2
        color: !root.enabled ? Theme.surface : area.pressed ? Theme.orange : Theme.sun
        border.color: Theme.ink
        border.width: Math.max(2, root.height * 0.05)
    }

    Image {
        id: icon

        anchors.verticalCenter: face.verticalCenter
        x: root.height * 0.3
        width: root.iconSize
        height: root.iconSize
        source: Theme.picture("icons/" + root.button.icon)
        sourceSize.width: icon.width
        sourceSize.height: icon.height
    }

    Text {
        id: label

        anchors.verticalCenter: face.verticalCenter
        anchors.left: icon.right
        anchors.right: link.left
        anchors.leftMargin: root.height * 0.2
        anchors.rightMargin: root.height * 0.2
        text: root.button.text
        textFormat: Text.PlainText
        color: Theme.ink
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.mm(root.metrics, Theme.smallestTextMm)
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.mm(root.metrics, root.textMm)
        height: face.height * 0.9
        verticalAlignment: Text.AlignVCenter
    }

    Image {
        id: link

        anchors.verticalCenter: face.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: root.height * 0.3 + root.markRoom
        width: root.button.showingLinkIcon ? root.iconSize * 0.8 : 0
        height: root.iconSize * 0.8
        visible: root.button.showingLinkIcon
        source: Theme.picture("icons/external_link")
        sourceSize.width: root.iconSize * 0.8
        sourceSize.height: link.height
    }

    Rectangle {
        id: markDisc

        anchors.verticalCenter: face.verticalCenter
        anchors.right: face.right
        anchors.rightMargin: (face.height - root.markSize) / 2
        width: root.markSize
        height: root.markSize
        radius: root.markSize / 2
        visible: root.marked
        color: Theme.cream
        border.color: Theme.ink
        border.width: face.border.width

        Image {
            id: mark

            objectName: root.marked ? "newProductsAvailable" : ""
            anchors.centerIn: parent
            width: root.markSize * 0.86
            height: mark.width
            source: Theme.picture("icons/new_products")
            sourceSize.width: mark.width
            sourceSize.height: mark.height
        }
    }

    TextMetrics {
        id: fullLabel

        text: root.button.text
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.mm(root.metrics, root.preferredTextMm)
    }

    MouseArea {
        id: area

        anchors.fill: parent
        onClicked: root.button.tap()
    }
}
