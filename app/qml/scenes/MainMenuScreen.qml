import QtQuick
import ToyTrain

// The menu: the landscape with the toy engine in its frame and the big play button in the
// middle; the parents' door and the information in one top corner, leaving in the other.
Item {
    id: root

    required property MainMenuScreen screen
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)

    Image {
        id: background

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.picture("backgrounds/main_menu")
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    // The centre picture's frame, as wide as the picture.
    Rectangle {
        id: centerFrame

        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height * 0.1
        width: centerImage.width + 2 * root.margin
        height: centerImage.height + 2 * root.margin
        radius: Theme.mm(root.metrics, Theme.cornerMm * 3)
        color: Theme.cream
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 10)

        Image {
            id: centerImage

            anchors.centerIn: parent
            height: root.height * 0.38
            width: centerImage.height * 400 / 300
            source: Theme.picture("screens/engine")
            sourceSize.width: centerImage.width
            sourceSize.height: centerImage.height

            SequentialAnimation on y {
                // A few rounds after the menu appears, then still: a menu waiting for a tap draws nothing.
                loops: 3

                NumberAnimation {
                    from: root.margin
                    to: root.margin * 0.6
                    duration: 700
                    easing.type: Easing.InOutSine
                }

                NumberAnimation {
                    from: root.margin * 0.6
                    to: root.margin
                    duration: 700
                    easing.type: Easing.InOutSine
                }
            }
        }
    }

    PictureButton {
        id: playButton

        objectName: "playButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: centerFrame.bottom
        anchors.topMargin: -height * 0.3
        button: root.screen.playButton
        metrics: root.metrics
        icon: "play"
        sizeMm: Math.max(Theme.childTargetMm * 2, Math.min(30, root.height * 0.34 / root.metrics.pixelsPerMm))

        SequentialAnimation on rotation {
            loops: 2

            PauseAnimation {
                duration: 2400
            }

            NumberAnimation {
                to: -6
                duration: 120
            }

            NumberAnimation {
                to: 6
                duration: 240
            }

            NumberAnimation {
                to: 0
                duration: 120
            }
        }
    }

    Row {
        id: grownUps

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: root.margin
        spacing: root.margin

        PictureButton {
            id: parentalGateButton

            objectName: "parentalGateButton"
            button: root.screen.parentalGateButton
            metrics: root.metrics
            icon: "parents"

            Image {
                id: newProductsBubble

                objectName: "newProductsBubble"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -parent.width * 0.2
                width: parent.width * 0.55
                height: newProductsBubble.width
                visible: root.screen.newProductsBubbleVisible
                source: Theme.picture("icons/new_products")
                sourceSize.width: newProductsBubble.width
                sourceSize.height: newProductsBubble.height

                SequentialAnimation on scale {
                    loops: 4

                    NumberAnimation {
                        to: 1.2
                        duration: 500
                        easing.type: Easing.InOutQuad
                    }

                    NumberAnimation {
                        to: 1
                        duration: 500
                        easing.type: Easing.InOutQuad
                    }
                }
            }
        }

        PictureButton {
            id: infoButton

            objectName: "infoButton"
            button: root.screen.infoButton
            metrics: root.metrics
            icon: "info"
        }
    }

    PictureButton {
        id: exitButton

        objectName: "exitButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.margin
        button: root.screen.exitButton
        metrics: root.metrics
        icon: "quit"
    }
}
