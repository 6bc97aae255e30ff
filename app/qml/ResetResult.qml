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
        height: Math.min(root.height - 2 * root.margin, content.implicitHeight + 2 * root.margin)
        radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
        color: Theme.cream
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 10)

        Column {
            id: content

            anchors.fill: parent
            anchors.margins: root.margin
            spacing: root.margin * 0.5

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.margin

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.mm(root.metrics, 14)
                    height: width
                    source: Theme.picture(root.view.succeeded ? "icons/factory_reset" : "icons/engine_error")
                    sourceSize.width: width
                    sourceSize.height: height
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, content.width - Theme.mm(root.metrics, 14) - root.margin)
                    text: root.view.headline
                    textFormat: Text.PlainText
                    color: Theme.ink
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Theme.mm(root.metrics, Theme.headlineMm)
                }
            }

            Text {
                width: parent.width
                height: Math.min(implicitHeight, card.height - 2 * root.margin - Theme.mm(root.metrics, 14 + Theme.buttonMm) - 2 * content.spacing)
                text: root.view.content
                textFormat: Text.PlainText
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.VerticalFit
                minimumPixelSize: Theme.mm(root.metrics, Theme.smallestTextMm)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.mm(root.metrics, Theme.textMm)
            }

            IconButton {
                objectName: "resetResultButton"
                anchors.horizontalCenter: parent.horizontalCenter
                metrics: root.metrics
                sizeMm: Theme.buttonMm
                icon: "confirm"

                onTapped: root.view.confirm()
            }
        }
    }
}
