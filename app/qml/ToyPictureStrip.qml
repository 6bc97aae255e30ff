import QtQuick
import ToyTrain

// The big toy pictures above the carousel: each toy's artwork where the gallery puts it, at the
// fitter's size, lit up white while a sound is chosen for it, over the background the gallery
// darkens near the moonlit toys. A swipe goes to the gallery; the strip moves only as the gallery
// places its pictures. The gallery and the fitter learn the visible area's size from here.
Item {
    id: root

    required property ToyGallery gallery
    required property AreaOfInterestFitter fitter
    required property DisplayMetrics metrics
    // The pointer's last horizontal position during a swipe.
    property real lastDragX: 0

    clip: true
    enabled: root.gallery.interactable

    Binding {
        target: root.gallery
        property: "frameSize"
        value: Qt.size(root.width, root.height)
    }

    Binding {
        target: root.fitter
        property: "parentSize"
        value: Qt.size(root.width, root.height)
    }

    DragHandler {
        id: dragHandler

        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (dragHandler.active) {
                root.lastDragX = dragHandler.centroid.pressPosition.x;
                root.gallery.beginDrag();
            } else {
                root.gallery.endDrag();
            }
        }
        onCentroidChanged: {
            if (!dragHandler.active)
                return;
            root.gallery.drag(dragHandler.centroid.position.x - root.lastDragX);
            root.lastDragX = dragHandler.centroid.position.x;
        }
        onCanceled: root.gallery.cancelDrag()
    }

    Rectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        // A card in the artwork's style: its colour is the gallery's (darkened for the moonlit toys).
        radius: Math.min(background.width, background.height) * 0.12
        border.color: Theme.ink
        border.width: Theme.units(root.metrics, 8)
        color: root.gallery.backgroundColor
    }

    Repeater {
        model: root.gallery.items

        // The 6.4 linter takes a delegate with required properties as cut off from this file's ids
        // (it cannot be told yet that they stay reachable, as they do at run time).
        // qmllint disable unqualified
        delegate: Item {
            id: picture

            required property GalleryItem modelData
            required property int index
            // The toys are round: the light-up covers the disc.
            readonly property real disc: Math.min(picture.width, picture.height)

            objectName: "picture" + picture.index
            x: picture.modelData.center.x - picture.width / 2
            y: picture.modelData.center.y - picture.height / 2
            width: picture.modelData.size.width
            height: picture.modelData.size.height
            // Pictures far outside the view are not drawn.
            visible: picture.x < root.width && picture.x + picture.width > 0

            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                source: Theme.picture(picture.modelData.picture)
                sourceSize.width: picture.disc
                sourceSize.height: picture.disc
                opacity: picture.modelData.baseAlpha
            }

            Rectangle {
                anchors.centerIn: parent
                width: picture.disc
                height: picture.disc
                radius: picture.disc / 2
                color: Theme.surface
                // At its brightest the toy still shows through.
                opacity: picture.modelData.highlightAlpha * 0.7
            }
        }
        // qmllint enable unqualified
    }
}
