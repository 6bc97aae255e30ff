import QtQuick
import ToyTrain

// How the factory reset ended: a panel over the play screen with a tick or the engine with its
// question mark, the headline, the text and the button that closes it.
Item {
    id: root

    required property FactoryResetResultView view
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)

    visible: root.view.visible

    Rectangle {
        anchors.fill: parent
        color: Theme.shade

        MouseArea {
            anchors.fill: parent
        }
    }

    Rectangle {
        id: card

        anchors.centerIn: parent
        width: Math.min(root.width - 2 * root.margin, Theme.mm(root.metrics, 150))
        height: Math.min(root.height - 2 * root.margin,
                         headline.height + content.implicitHeight + resetResultButton.height + 4 * root.margin)
        radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
        color: Theme.cream
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 10)

        Image {
            id: picture

            anchors.verticalCenter: headline.verticalCenter
            anchors.right: headline.left
            anchors.rightMargin: root.margin * 0.5
            width: Theme.mm(root.metrics, 12)
            height: picture.width
            source: Theme.picture(root.view.succeeded ? "icons/factory_reset" : "icons/engine_error")
            sourceSize.width: picture.width
            sourceSize.height: picture.height
        }

        Text {
            id: headline

            anchors.top: parent.top
            anchors.topMargin: root.margin
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: (picture.width + root.margin * 0.5) / 2
            width: Math.min(headline.implicitWidth, card.width - picture.width - 3 * root.margin)
            text: root.view.headline
            textFormat: Text.PlainText
            color: Theme.ink
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
        }

        Text {
            id: content

            anchors.top: headline.bottom
            anchors.bottom: resetResultButton.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: root.margin
            text: root.view.content
            textFormat: Text.PlainText
            color: Theme.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.mm(root.metrics, Theme.smallestTextMm)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
        }

        // On the card's lower edge, as the dialogs' buttons sit.
        IconButton {
            id: resetResultButton

            objectName: "resetResultButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.bottom
            metrics: root.metrics
            sizeMm: Theme.buttonMm
            icon: "confirm"

            onTapped: root.view.confirm()
        }
    }
}
