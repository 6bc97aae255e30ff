import QtQuick
import ToyTrain

// The endless carousel of the toys: each toy's picture where the carousel puts it, the chosen one
// bigger on a sunny halo, and the arrows at both ends. A tap on a toy, a drag of the strip and the
// arrows go to the carousel; the strip moves only as the carousel places its toys.
Item {
    id: root

    required property ToySelection carousel
    required property DisplayMetrics metrics
    readonly property real unit: targetScale.pixelsPerUnit
    readonly property real selectedHeight: (root.carousel.items[root.carousel.selectedButtonIndex] as ToySelectionItem)?.size.height ?? 0

    // Room for the chosen toy on its halo.
    implicitHeight: root.selectedHeight * root.unit * 1.2
    clip: true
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
        property: "frameSize"
        value: Qt.size(root.width / root.unit, root.height / root.unit)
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

    // The carousel's own coordinates, in layout units.
    Item {
        id: strip

        width: root.width / root.unit
        height: root.height / root.unit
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

    PictureButton {
        id: leftArrow

        objectName: "leftArrow"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        z: 2
        button: root.carousel.leftArrow
        metrics: root.metrics
        icon: "back"
        sizeMm: Theme.buttonMm
    }

    // The back arrow turned round.
    PictureButton {
        id: rightArrow

        objectName: "rightArrow"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        z: 2
        button: root.carousel.rightArrow
        metrics: root.metrics
        icon: "back"
        sizeMm: Theme.buttonMm
        transform: Scale {
            origin.x: rightArrow.width / 2
            xScale: -1
        }
    }
}
