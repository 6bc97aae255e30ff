import QtQuick
import ToyTrain

// The endless carousel of the toys in its tray: each toy's picture where the carousel puts it,
// the chosen one bigger on a sunny halo, and the arrows beside the tray, clear of the toys. The
// tray is as wide as the carousel makes it for the room between the arrows, so that the toys at
// rest show whole; a toy sliding past an end fades into the tray. A tap on a toy, a drag of the
// strip and the arrows go to the carousel; the strip moves only as the carousel places its toys.
Item {
    id: root

    required property ToySelection carousel
    required property DisplayMetrics metrics
    // The arrows and the tray in the middle, or from the left, where the room changes while the
    // neighbours' looks animate and the tray should stay put.
    property bool centred: true
    readonly property real unit: targetScale.pixelsPerUnit
    readonly property real selectedHeight: (root.carousel.items[root.carousel.selectedButtonIndex] as ToySelectionItem)?.size.height ?? 0
    readonly property real arrowSize: Theme.mm(root.metrics, Theme.childTargetMm)
    readonly property real gap: Theme.mm(root.metrics, 1)
    readonly property real rim: Theme.mm(root.metrics, 0.6)

    // Room for the chosen toy on its halo, and for the arrows.
    implicitHeight: Math.max(root.selectedHeight * root.unit * 1.2, root.arrowSize)
    enabled: root.carousel.interactable

    TargetScale {
        id: targetScale

        metrics: root.metrics
        // The toy next to the chosen one is not chosen, so it has the smaller size.
        smallest: (root.carousel.items[(root.carousel.selectedButtonIndex + 1) % root.carousel.items.length] as ToySelectionItem)?.size.width
                  ?? 0
    }

    Binding {
        target: root.carousel
        property: "room"
        value: Math.max(0, (root.width - 2 * (root.arrowSize + root.gap + root.rim)) / root.unit)
    }

    Binding {
        target: root.carousel
        property: "frameSize"
        value: Qt.size(window.width / root.unit, window.height / root.unit)
    }

    DragHandler {
        id: dragHandler

        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (dragHandler.active)
                root.carousel.beginDragAtUnits(dragHandler.centroid.pressPosition.x / root.unit);
            else
                root.carousel.endDrag();
        }
        onCentroidChanged: {
            if (dragHandler.active)
                root.carousel.dragToUnits(dragHandler.centroid.position.x / root.unit);
        }
        onCanceled: root.carousel.cancelDrag()
    }

    Rectangle {
        id: tray

        objectName: "toyTray"
        x: root.centred ? (root.width - tray.width) / 2 : root.arrowSize + root.gap
        anchors.verticalCenter: parent.verticalCenter
        width: window.width + 2 * root.rim
        height: root.height
        radius: Theme.mm(root.metrics, Theme.cornerMm)
        color: Theme.cream
        border.color: Theme.ink
        border.width: root.rim

        // What the tray shows of the strip.
        Item {
            id: window

            x: root.rim
            y: root.rim
            width: root.carousel.windowWidth * root.unit
            height: tray.height - 2 * root.rim
            clip: true

            // The carousel's own coordinates, in layout units.
            Item {
                id: strip

                width: window.width / root.unit
                height: window.height / root.unit
                scale: root.unit
                transformOrigin: Item.TopLeft

                Repeater {
                    model: root.carousel.items

                    // The 6.4 linter takes a delegate with required properties as cut off from this file's ids
                    // (it cannot be told yet that they stay reachable, as they do at run time).
                    // qmllint disable unqualified
                    delegate: Item {
                        id: toy

                        required property ToySelectionItem modelData
                        required property int index

                        objectName: "toy" + toy.index
                        x: toy.modelData.center.x - toy.width / 2
                        y: toy.modelData.center.y - toy.height / 2
                        width: toy.modelData.size.width
                        height: toy.modelData.size.height
                        z: toy.modelData.selected ? 1 : 0

                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width * 1.12
                            height: width
                            radius: width / 2
                            color: Theme.sun
                            border.color: Theme.ink
                            border.width: parent.width * 0.03
                            visible: toy.modelData.selected
                        }

                        Image {
                            anchors.fill: parent
                            source: Theme.picture(toy.modelData.picture)
                            sourceSize.width: toy.width * root.unit
                            sourceSize.height: toy.height * root.unit
                            scale: tap.pressed ? 0.94 : 1
                        }

                        TapHandler {
                            id: tap

                            onTapped: root.carousel.tapToy(toy.index)
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            // The ends: a toy sliding out fades into the tray. They keep off the tray's round
            // corners, where no toy passes.
            Rectangle {
                anchors.left: parent.left
                y: tray.radius
                width: root.carousel.fadeWidth * root.unit
                height: parent.height - 2 * tray.radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Theme.cream
                    }

                    GradientStop {
                        position: 1
                        color: Qt.rgba(Theme.cream.r, Theme.cream.g, Theme.cream.b, 0)
                    }
                }
            }

            Rectangle {
                anchors.right: parent.right
                y: tray.radius
                width: root.carousel.fadeWidth * root.unit
                height: parent.height - 2 * tray.radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Qt.rgba(Theme.cream.r, Theme.cream.g, Theme.cream.b, 0)
                    }

                    GradientStop {
                        position: 1
                        color: Theme.cream
                    }
                }
            }
        }
    }

    PictureButton {
        id: leftArrow

        objectName: "leftArrow"
        anchors.right: tray.left
        anchors.rightMargin: root.gap
        anchors.verticalCenter: parent.verticalCenter
        button: root.carousel.leftArrow
        metrics: root.metrics
        icon: "back"
        sizeMm: Theme.childTargetMm
    }

    // The back arrow turned round.
    PictureButton {
        id: rightArrow

        objectName: "rightArrow"
        anchors.left: tray.right
        anchors.leftMargin: root.gap
        anchors.verticalCenter: parent.verticalCenter
        button: root.carousel.rightArrow
        metrics: root.metrics
        icon: "back"
        sizeMm: Theme.childTargetMm
        transform: Scale {
            origin.x: rightArrow.width / 2
            xScale: -1
        }
    }
}
